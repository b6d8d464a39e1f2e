/// A set of post-effect values (colour grade, vignette, bloom) that applies to the whole view
/// by its weight. Volumes blend in priority order, each over what the lower ones gave.
#pragma once

#include "engine/render/PostEffectSettings.h"
#include "engine/render/components/ActiveList.h"
#include "engine/scene/Component.h"

#include <memory>
#include <span>

namespace Engine {

/// The values a volume sets, and which groups of them it sets at all.
struct PostEffectProfile {
    std::string Name;
    PostEffectSettings Settings;
    bool OverrideColorGrade = true;
    bool OverrideVignette = true;
    bool OverrideBloom = true;
};

class PostEffectVolume : public Component {
public:
    bool IsGlobal = true;
    float Weight = 1.0f; ///< 0..1.
    float Priority = 0;  ///< Higher blends later, over lower ones.
    std::shared_ptr<PostEffectProfile> Profile;

    /// Every enabled volume with a profile blended over the defaults.
    static PostEffectSettings Blend() { return Blend(All()); }
    /// The given volumes (those enabled, with a profile and a weight) blended over the defaults.
    static PostEffectSettings Blend(std::span<PostEffectVolume* const> volumes);
    static const std::vector<PostEffectVolume*>& All() { return ActiveList<PostEffectVolume>::All(); }

protected:
    void OnEnable() override { ActiveList<PostEffectVolume>::Add(this); }
    void OnDisable() override { ActiveList<PostEffectVolume>::Remove(this); }
    void OnDestroy() override { ActiveList<PostEffectVolume>::Remove(this); }
};

} // namespace Engine
