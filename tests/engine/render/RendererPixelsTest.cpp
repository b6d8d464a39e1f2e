// What only pixels show: shading, haze and blending, read back from an offscreen draw.
#include "GpuFixture.h"

#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"

namespace Engine::Testing {
namespace {

class RendererPixels : public GpuTest {
protected:
    void SetUp() override {
        RenderSettings::Current().Reset();
        RenderSettings::Current().Fog.Enabled = false;
        RenderSettings::Current().AmbientProbe.AddAmbientLight(Color(0.15f, 0.15f, 0.15f));
        QualitySettings::SetQualityLevel(2);
    }

    void LookFrom(Vector3 eye, Vector3 target, float fov = 60) {
        Quaternion rotation = Quaternion::LookRotation((target - eye).Normalized());
        mFrame.Camera.Position = eye;
        mFrame.Camera.Rotation = rotation;
        mFrame.Camera.View = Matrix4x4::View(eye, rotation);
        mFrame.Camera.FieldOfView = fov;
        mFrame.Camera.Aspect = 1;
        mFrame.Camera.Near = 0.3f;
        mFrame.Camera.Far = 2000;
        mFrame.Camera.Projection = Matrix4x4::Perspective(fov, 1, 0.3f, 2000);
    }
    void AddSun(Vector3 travel, float intensity = 1.2f) {
        LightData sun;
        sun.Direction = travel.Normalized();
        sun.Intensity = intensity;
        sun.Shadows = true;
        mFrame.Lights.push_back(sun);
    }
    void Add(Mesh& mesh, const Material& material, Matrix4x4 placement = Matrix4x4::Identity()) {
        DrawItem item;
        item.Source = &mesh;
        item.Surface = &material;
        item.LocalToWorld = placement;
        item.WorldBounds = mesh.Bounds().Transformed(placement);
        mFrame.Items.push_back(item);
    }
    Image Draw(int size = 96) {
        RenderTarget target(size, size);
        sRenderer->Render(mFrame, &target, size, size);
        return target.ReadPixels();
    }

    RenderFrame mFrame;
};

TEST_F(RendererPixels, ALitBoxIsDarkerOnTheSideAwayFromTheSun) {
    Mesh box(Primitives::Box({2, 2, 2}));
    Material grey(Material::Modes::Lit, Color(0.6f, 0.6f, 0.6f));
    // Looking at the box's corner: its −x face on the left of the picture, its −z face on the right.
    LookFrom({-4, 1.5f, -4}, {0, 0, 0});
    AddSun({1, -0.5f, 0.2f}); // from −x: lights the −x face, leaves −z in the shade
    mFrame.Camera.Clear = CameraData::ClearModes::SolidColor;
    Add(box, grey);
    Image image = Draw();
    float litSide = Brightness(image, 36, 52);
    float shadedSide = Brightness(image, 60, 52);
    EXPECT_GT(litSide, shadedSide + 0.15f) << litSide << " vs " << shadedSide;
    EXPECT_GT(shadedSide, 0.05f) << "the ambient light still reaches the shaded side";
}

TEST_F(RendererPixels, HazeThickensTowardsTheHorizon) {
    auto& settings = RenderSettings::Current();
    settings.Fog.Enabled = true;
    settings.Fog.Tint = Color(0.9f, 0.9f, 0.9f);
    settings.Fog.HorizonBlend = 0;
    settings.Fog.Density = 0.03f;
    settings.Fog.StartDistance = 0;
    settings.Fog.HeightFalloff = 0;
    settings.Sky.DrawSunDisc = false;
    Mesh ground(Primitives::Plane(2000, 1));
    Material dark(Material::Modes::Unlit, Color(0.05f, 0.05f, 0.05f));
    LookFrom({0, 2, 0}, {0, 0.5f, 30});
    Add(ground, dark);
    Image image = Draw();
    float nearGround = Brightness(image, 48, 92);
    float farGround = Brightness(image, 48, 52);
    EXPECT_GT(farGround, nearGround + 0.2f) << farGround << " vs " << nearGround;
}

TEST_F(RendererPixels, TransparentAndAdditiveMaterialsBlendWithWhatIsBehind) {
    Mesh back(Primitives::Quad(40, 40)), front(Primitives::Quad(4, 4));
    Material blue(Material::Modes::Unlit, Color(0, 0, 1));
    blue.ReceiveFog = false;
    LookFrom({0, 0, -5}, {0, 0, 0}, 40);
    mFrame.Camera.Clear = CameraData::ClearModes::SolidColor;
    mFrame.Camera.Background = Color::Black();
    Add(back, blue, Matrix4x4::Translate({0, 0, 5}));

    struct Case {
        Material::Modes Mode;
        float Alpha;
        bool RedAndBlue; // the front's red shows together with the blue behind
    };
    for (Case c : {Case{Material::Modes::Transparent, 0.5f, true},
                   Case{Material::Modes::Additive, 1.0f, true}, Case{Material::Modes::Lit, 1.0f, false}}) {
        Material red(c.Mode, Color(1, 0, 0, c.Alpha));
        red.SetFloat("_Smoothness", 0);
        red.ReceiveFog = false;
        mFrame.Lights.clear();
        AddSun({0, 0, 1}, 1.0f);
        mFrame.Items.resize(1);
        Add(front, red);
        Image image = Draw();
        Color centre = image.GetPixel(48, 48);
        SCOPED_TRACE(int(c.Mode));
        EXPECT_GT(centre.r, 0.3f);
        if (c.RedAndBlue)
            EXPECT_GT(centre.b, 0.3f);
        else
            EXPECT_LT(centre.b, 0.1f);
    }
}

} // namespace
} // namespace Engine::Testing
