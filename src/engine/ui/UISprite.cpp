/*
 * Makes sprites out of .png and .jpg content by giving Resources a function that decodes the bytes
 * and wraps the result in a Texture named after its path. The static flag makes registration
 * happen once, however often RegisterImporter is called.
 */
#include "engine/ui/UISprite.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"

#include <fmt/format.h>

namespace Engine {

void UISprite::Describe(FieldTable<UISprite>& fields) {
    fields.Base<Asset>();
    fields.Add("UvRect", &UISprite::UvRect);
}

void UISprite::RegisterImporter() {
    static const bool registered = [] {
        for (const char* extension : {".png", ".jpg"})
            Resources::AddImporter(
                extension, typeid(UISprite),
                [](std::span<const uint8_t> bytes, const std::string& path) -> std::unique_ptr<Asset> {
                    auto sprite = std::make_unique<UISprite>();
                    if (std::optional<Image> image = Image::Decode(bytes)) {
                        sprite->Picture = std::make_shared<Texture>(*image);
                        sprite->Picture->Name = path;
                    } else {
                        // The sprite is returned all the same, without a Picture; UIImage then
                        // uses its own picture or a flat shape.
                        Log::Error(fmt::format("{}: not a picture the UI can read", path));
                    }
                    return sprite;
                });
        return true;
    }();
    (void)registered;
}

} // namespace Engine
