// What only pixels show: shading, haze and blending, read back from an offscreen draw.
#include "GpuFixture.h"

#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"

namespace Engine::Testing {
namespace {

// Renders small offscreen pictures of hand-built frames and compares brightness or colour at
// chosen pixels. A test points the camera, fills the shared frame with lights and draw items,
// draws into a fresh square target and reads the pixels back, often changing one setting and
// drawing again for comparison. Draw items hold plain pointers to meshes and materials that live
// in the test body, so those must outlive the draws that use them. Render and quality settings are
// global: setup restores the render settings and selects a quality level, but a test that edits a
// level's own values has to put them back.
class RendererPixels : public GpuTest {
protected:
    void SetUp() override {
        // Reset comes first, since it would undo the fog and ambient values set after it.
        RenderSettings::Current().Reset();
        RenderSettings::Current().Fog.Enabled = false;
        RenderSettings::Current().AmbientProbe.AddAmbientLight(Color(0.15f, 0.15f, 0.15f));
        QualitySettings::SetQualityLevel(2);
    }

    // Fills the matrices and the plain camera fields separately, so near, far and field of view
    // must agree in both. The aspect of 1 fits square targets, and eye and target must differ
    // because the rotation comes from the direction between them.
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
    // The vector is the way the light travels, not the way to the sun: {1, -1, 0} shines downwards
    // and towards +x. Its length does not matter, as it is normalised.
    void AddSun(Vector3 travel, float intensity = 1.2f) {
        LightData sun;
        sun.Direction = travel.Normalized();
        sun.Intensity = intensity;
        sun.Shadows = true;
        mFrame.Lights.push_back(sun);
    }
    // The item keeps the addresses of the mesh and material. Its world bounds are worked out once
    // from the placement, so changing LocalToWorld afterwards would leave them stale.
    void Add(Mesh& mesh, const Material& material, Matrix4x4 placement = Matrix4x4::Identity()) {
        DrawItem item;
        item.Source = &mesh;
        item.Surface = &material;
        item.LocalToWorld = placement;
        item.WorldBounds = mesh.Bounds().Transformed(placement);
        mFrame.Items.push_back(item);
    }
    // At the default size the picture's centre is pixel (48, 48), and rows count from the top. The
    // target is new for each call, so nothing carries over from an earlier draw.
    Image Draw(int size = 96) {
        RenderTarget target(size, size);
        sRenderer->Render(mFrame, &target, size, size);
        return target.ReadPixels();
    }

    // The fixture is rebuilt for each test, so this starts empty; within a test, items and lights
    // pile up until they are cleared or resized.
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
    // The two samples lie 12 pixels left and right of the centre column, one on each visible face.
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
    // With no start distance and no height falloff, the haze depends on distance alone in the
    // first half.
    settings.Fog.HeightFalloff = 0;
    settings.Sky.DrawSunDisc = false;
    Mesh ground(Primitives::Plane(2000, 1));
    Material dark(Material::Modes::Unlit, Color(0.05f, 0.05f, 0.05f));
    LookFrom({0, 2, 0}, {0, 0.5f, 30});
    Add(ground, dark);
    Image image = Draw();
    // From 2 m up, row 92 sees ground about 3 m ahead and row 52 about 19 m ahead. The ground is
    // nearly black and the haze nearly white, so more haze reads as brighter.
    float nearGround = Brightness(image, 48, 92);
    float farGround = Brightness(image, 48, 52);
    EXPECT_GT(farGround, nearGround + 0.2f) << farGround << " vs " << nearGround;

    // With height falloff the haze thins upwards: a distant tower is clearer at its top.
    settings.Fog.Density = 0.02f;
    settings.Fog.HeightFalloff = 0.06f;
    Mesh tower(Primitives::Quad(200, 120));
    // Leaves just the tower in the frame; it spans heights 0 to 120 m and is centred on the
    // camera's height.
    mFrame.Items.clear();
    LookFrom({0, 60, 0}, {0, 60, 100}, 60);
    Add(tower, dark, Matrix4x4::Translate({0, 60, 100}));
    image = Draw();
    // Row 90 sees the tower about 9 m above the ground and row 6 about 110 m. Both are nearly the
    // same distance from the camera, so any difference comes from height.
    float low = Brightness(image, 48, 90), high = Brightness(image, 48, 6);
    EXPECT_GT(low, high + 0.1f) << low << " vs " << high;
    settings.Fog.HeightFalloff = 0;
    image = Draw();
    EXPECT_NEAR(Brightness(image, 48, 90), Brightness(image, 48, 6), 0.03f) << "uniform haze without falloff";
}

TEST_F(RendererPixels, TransparentAndAdditiveMaterialsBlendWithWhatIsBehind) {
    Mesh back(Primitives::Quad(40, 40)), front(Primitives::Quad(4, 4));
    Material blue(Material::Modes::Unlit, Color(0, 0, 1));
    blue.ReceiveFog = false;
    LookFrom({0, 0, -5}, {0, 0, 0}, 40);
    mFrame.Camera.Clear = CameraData::ClearModes::SolidColor;
    mFrame.Camera.Background = Color::Black();
    // The blue wall lies 5 m behind the front quad. At 5 m the view is about 3.6 m high, so the 4
    // m front quad covers the whole picture.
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
        // Lights would otherwise add up from one case to the next.
        mFrame.Lights.clear();
        // The light travels away from the camera and so hits the side the camera sees; the Lit
        // case needs it to show red at all.
        AddSun({0, 0, 1}, 1.0f);
        // Keeps the blue wall and drops the last case's front quad, whose material was destroyed
        // at the end of that loop pass.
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

TEST_F(RendererPixels, PointAndSpotLightsReachOnlyWhereTheirRangeAndConeAllow) {
    // Without ambient light, floor that no lamp reaches is black, which the 0.05 limits depend on.
    RenderSettings::Current().AmbientProbe.Clear();
    Mesh floor(Primitives::Plane(40, 8));
    Material grey(Material::Modes::Lit, Color(0.8f, 0.8f, 0.8f));
    grey.SetFloat("_Smoothness", 0);
    LookFrom({0, 12, 0}, {0, 0, 0}, 60);
    // A straight-down direction leaves the turn about the view axis open, so the rotation is given
    // outright and the view matrix is rebuilt to match it.
    mFrame.Camera.Rotation = Quaternion::Euler(90, 0, 0); // +x right, +z up in the picture
    mFrame.Camera.View = Matrix4x4::View(mFrame.Camera.Position, mFrame.Camera.Rotation);
    Add(floor, grey);
    LightData spot;
    spot.Type = LightData::Types::Spot;
    spot.Position = {-4, 4, 0};
    spot.Direction = {0, -1, 0};
    spot.Range = 10;
    spot.Intensity = 3;
    spot.SpotAngle = 40; // a disc of radius 4 tan 20° ≈ 1.5 m
    spot.InnerSpotAngle = 30;
    LightData point;
    point.Type = LightData::Types::Point;
    point.Position = {4, 1, 0};
    point.Range = 3;
    point.Intensity = 3;
    // The order matters below, where index 1 is the point light.
    mFrame.Lights = {spot, point};
    Image image = Draw();
    // 1 m on the floor is about 96 / (2 × 12 × tan 30°) ≈ 6.9 pixels.
    auto at = [&](float x, float z) {
        // World z points up in the picture while rows count downwards, hence the minus. The image
        // is captured by reference, so after the second draw this lambda reads the new picture.
        return Brightness(image, 48 + int(x * 6.93f), 48 - int(z * 6.93f), 1);
    };
    EXPECT_GT(at(-4, 0), 0.4f) << "under the spot";
    // 2.5 m from the axis is well outside the cone's 1.5 m disc.
    EXPECT_LT(at(-4, 2.5f), 0.05f) << "outside the spot's cone";
    EXPECT_GT(at(4, 0), 0.4f) << "under the point light";
    // The lamp hangs 1 m up, so the distance is √(3.5² + 1²) ≈ 3.6 m against a range of 3.
    EXPECT_LT(at(4, 3.5f), 0.05f) << "past the point light's range";
    EXPECT_LT(at(0, -6), 0.05f) << "neither";
    // Clearing bit 0 leaves out layer 0, where the floor is by default.
    mFrame.Lights[1].CullingMask = ~1; // every layer but the floor's
    image = Draw();
    EXPECT_LT(at(4, 0), 0.05f) << "a light leaves out the layers its mask does not hold";
    EXPECT_GT(at(-4, 0), 0.4f);
}

TEST_F(RendererPixels, AMirroredPlacementStillShowsItsFrontFaces) {
    Mesh quad(Primitives::Quad(2, 2)); // one-sided, facing the camera
    Material white(Material::Modes::Unlit, Color::White());
    white.ReceiveFog = false;
    LookFrom({0, 0, -5}, {0, 0, 0}, 40);
    mFrame.Camera.Clear = CameraData::ClearModes::SolidColor;
    mFrame.Camera.Background = Color::Black();
    // A negative scale on one axis reverses the winding of the triangles. Without allowance for
    // that, back-face culling would drop the quad and the black background would show.
    Add(quad, white, Matrix4x4::Scale({-1, 1, 1}));
    EXPECT_GT(Brightness(Draw(), 48, 48), 0.9f);
}

TEST_F(RendererPixels, ACameraThatClearsOnlyDepthDrawsOverTheCameraBefore) {
    Mesh quad(Primitives::Quad(1, 1));
    Material green(Material::Modes::Unlit, Color(0, 1, 0));
    green.ReceiveFog = false;
    RenderTarget target(64, 64);
    RenderFrame background;
    background.Camera.View = Matrix4x4::View({0, 0, -5}, Quaternion::Identity());
    background.Camera.Projection = Matrix4x4::Perspective(40, 1, 0.3f, 100);
    background.Camera.Clear = CameraData::ClearModes::SolidColor;
    background.Camera.Background = Color::Red();
    sRenderer->Render(background, &target, 64, 64);

    // The copy keeps the camera, so both draws share one view and differ in how they clear and in
    // their items.
    RenderFrame overlay = background;
    overlay.Camera.Clear = CameraData::ClearModes::DepthOnly;
    DrawItem item;
    item.Source = &quad;
    item.Surface = &green;
    // This item is filled by hand and keeps its default placement, so the mesh's own bounds serve
    // as world bounds.
    item.WorldBounds = quad.Bounds();
    overlay.Items.push_back(item);
    sRenderer->Render(overlay, &target, 64, 64);
    Image image = target.ReadPixels();
    // The 1 m quad reaches about 9 pixels from the centre at 5 m, which leaves pixel (2, 2) to the
    // first camera.
    Color centre = image.GetPixel(32, 32), corner = image.GetPixel(2, 2);
    EXPECT_GT(centre.g, 0.9f);
    EXPECT_LT(centre.r, 0.1f);
    EXPECT_GT(corner.r, 0.9f) << "the first camera's picture stays around the overlay";
    EXPECT_LT(corner.g, 0.1f);
}

TEST_F(RendererPixels, TheSunCastsAShadowOfAFloatingBoxOnTheGround) {
    Mesh ground(Primitives::Plane(40, 1)), box(Primitives::Box({2, 2, 2}));
    Material grass(Material::Modes::Lit, Color(0.5f, 0.5f, 0.5f));
    grass.SetFloat("_Smoothness", 0);
    LookFrom({0, 12, 0}, {0, 0, 0}, 50);
    // Straight down with +x to the right of the picture and +z at its top.
    mFrame.Camera.Rotation = Quaternion::Euler(90, 0, 0);
    mFrame.Camera.View = Matrix4x4::View(mFrame.Camera.Position, mFrame.Camera.Rotation);
    AddSun({1, -1, 0}); // at 45 degrees: the shadow lands 3 m along +x from below the box
    Add(ground, grass);
    Add(box, grass, Matrix4x4::Translate({0, 3, 0}));
    Image image = Draw();
    // The shadow covers x from 1 to 5 m: 3 m is 26 pixels right of the centre at this height.
    float shadowed = Brightness(image, 48 + 26, 48), open = Brightness(image, 48 - 26, 48);
    // The scale is 96 / (2 × 12 × tan 25°) ≈ 8.6 pixels a metre. The box itself, nearer to the
    // camera, reaches about 13 pixels from the centre, so neither sample hits it, and the open one
    // mirrors the shadowed one.
    EXPECT_LT(shadowed, open - 0.15f) << shadowed << " vs " << open;
    // A global switch, so it goes back on straight after the one draw that needs it off.
    QualitySettings::ShadowsEnabled = false;
    float withoutShadows = Brightness(Draw(), 48 + 26, 48);
    QualitySettings::ShadowsEnabled = true;
    EXPECT_NEAR(withoutShadows, open, 0.05f);
    // A layer's shadow distance drops casters beyond it (the box is about 9 m from the camera).
    mFrame.Items[1].Layer = 4;
    // Index 4 matches the layer just given to the box. At 5 m the box is too far to cast, and at
    // 20 m below it casts again.
    mFrame.Lights[0].LayerShadowCullDistances[4] = 5;
    EXPECT_NEAR(Brightness(Draw(), 48 + 26, 48), open, 0.05f);
    mFrame.Lights[0].LayerShadowCullDistances[4] = 20;
    EXPECT_NEAR(Brightness(Draw(), 48 + 26, 48), shadowed, 0.02f);
    // The ground counts as a caster too, which makes two with the box.
    EXPECT_EQ(sRenderer->LastStats().ShadowCasters, 2);
}

TEST_F(RendererPixels, CastersOutsideTheSunsBoxAreNotDrawnIntoTheShadowMap) {
    Mesh ground(Primitives::Plane(40, 1)), box(Primitives::Box({2, 2, 2}));
    Material grass(Material::Modes::Lit, Color(0.5f, 0.5f, 0.5f));
    LookFrom({0, 12, 0}, {0, 0, 0}, 50);
    mFrame.Camera.Rotation = Quaternion::Euler(90, 0, 0);
    mFrame.Camera.View = Matrix4x4::View(mFrame.Camera.Position, mFrame.Camera.Rotation);
    AddSun({1, -1, 0});
    Add(ground, grass);
    // High up towards the sun, beyond the view's reach but in the sun's path: it still shades.
    Add(box, grass, Matrix4x4::Translate({-30, 33, 0}));
    Image image = Draw();
    // Culling casters by the camera's view alone would lose this box and its shadow.
    EXPECT_EQ(sRenderer->LastStats().ShadowCasters, 2);
    // The light drops 33 m and moves 33 m along +x on the way, so from x = −30 the shadow is
    // centred at x = 3, again 26 pixels right of the centre.
    EXPECT_LT(Brightness(image, 48 + 26, 48), Brightness(image, 48 - 26, 48) - 0.15f);
    // Far to the side and far away: nothing of it can land in the map.
    Add(box, grass, Matrix4x4::Translate({0, 3, 900}));
    Add(box, grass, Matrix4x4::Translate({-900, 3, -900}));
    Draw();
    // Four items are in the frame now, yet the count stays at the ground and the first box.
    EXPECT_EQ(sRenderer->LastStats().ShadowCasters, 2);
}

TEST_F(RendererPixels, AGlossySurfaceReflectsWhatItsProbeCaptured) {
    // A probe inside a green room; a mirror in front of the camera reflects the room.
    Mesh room(Primitives::Box({60, 60, 60})), mirror(Primitives::Quad(6, 6));
    Material green(Material::Modes::Unlit, Color(0, 0.8f, 0));
    // The probe sits inside the box, whose faces point outwards, so culling would hide the walls
    // from it.
    green.Cull = Material::CullModes::Off;
    green.ReceiveFog = false;
    RenderFrame roomOnly;
    DrawItem roomItem;
    roomItem.Source = &room;
    roomItem.Surface = &green;
    roomItem.WorldBounds = room.Bounds();
    roomOnly.Items.push_back(roomItem);
    auto probe = std::make_shared<Cubemap>(32);
    // The walls are 30 m away and the corners about 52 m, well within the far distance of 200.
    sRenderer->RenderCubemap(roomOnly, {0, 0, 0}, 0.1f, 200, *probe);
    ASSERT_TRUE(probe->Ready());

    Material chrome(Material::Modes::Lit, Color::White());
    chrome.SetFloat("_Smoothness", 1);
    // Full smoothness and full metal make the reflection the main part of the colour.
    chrome.SetFloat("_Metallic", 1);
    LookFrom({0, 0, -5}, {0, 0, 0}, 40);
    mFrame.Camera.Clear = CameraData::ClearModes::SolidColor;
    mFrame.Camera.Background = Color::Black();
    Add(mirror, chrome);
    Color withoutProbe = Draw().GetPixel(48, 48);
    // The first draw had no probe, so the same item gives the comparison; back() is the mirror,
    // added last.
    mFrame.Items.back().Reflection = probe;
    Color withProbe = Draw().GetPixel(48, 48);
    EXPECT_GT(withProbe.g, withProbe.r + 0.3f);
    EXPECT_GT(withProbe.g, withProbe.b + 0.3f);
    EXPECT_LT(withoutProbe.g, withoutProbe.r) << "without the probe it shows the pink sky";
}

TEST_F(RendererPixels, PostEffectsAndAntiAliasingShowOnScreen) {
    Mesh wall(Primitives::Quad(100, 100)), dot(Primitives::Quad(0.3f, 0.3f)), wedge(Primitives::Quad(2, 2));
    Material grey(Material::Modes::Unlit, Color(0.2f, 0.2f, 0.2f));
    grey.ReceiveFog = false;
    Material lamp(Material::Modes::Emissive, Color::Black());
    // Emission far above 1 gives the bloom light to spread.
    lamp.SetColor("_EmissionColor", Color(8, 8, 8));
    LookFrom({0, 0, -5}, {0, 0, 0}, 40);
    Add(wall, grey, Matrix4x4::Translate({0, 0, 1}));

    // Vignette: corners darker than the centre.
    mFrame.Post.VignetteIntensity = 1.0f;
    Image vignetted = Draw();
    EXPECT_LT(Brightness(vignetted, 3, 3), Brightness(vignetted, 48, 48) - 0.1f);
    // Clears the effect so that the next one is measured alone.
    mFrame.Post = {};

    // Bloom: a bright lamp lights up the dark wall around it.
    Add(dot, lamp);
    // The lamp reaches about 4 pixels from the centre, so 8 pixels out is plain wall unless light
    // spills over.
    float plain = Brightness(Draw(), 48 + 8, 48, 1);
    mFrame.Post.BloomIntensity = 1.0f;
    float bloomed = Brightness(Draw(), 48 + 8, 48, 1);
    EXPECT_GT(bloomed, plain + 0.05f) << bloomed << " vs " << plain;
    mFrame.Post = {};
    // Removes the lamp and keeps the wall as the dark background for the tilted square.
    mFrame.Items.resize(1);

    // Anti-aliasing: a tilted edge gets in-between shades only with several samples per pixel.
    Material white(Material::Modes::Unlit, Color::White());
    white.ReceiveFog = false;
    // The tilt makes the edges cut across pixels; upright edges could fall on the pixel grid and
    // show no steps.
    Add(wedge, white, Matrix4x4::Rotate(Quaternion::Euler(0, 0, 17)));
    // The samples alone, at the full size: a view drawn smaller and stretched has soft edges too.
    QualityLevel& high = QualitySettings::Levels()[2];
    // A copy, not a reference, since the level in the global list is about to be changed through
    // the name above it.
    const QualityLevel kept = high;
    auto inBetween = [&](int samples) {
        high.AntiAliasing = samples;
        high.RenderScale = 1;
        // Selecting the level again puts the edited values into effect.
        QualitySettings::SetQualityLevel(2);
        Image image = Draw();
        // Within the lambda, high now means the brightest value found and hides the quality level
        // of the same name.
        int low = 255, high = 0, count = 0;
        // Pixels are four bytes each, and the picture is grey, so the first channel stands for the
        // others.
        for (size_t k = 0; k < image.Pixels.size(); k += 4)
            low = std::min<int>(low, image.Pixels[k]), high = std::max<int>(high, image.Pixels[k]);
        for (size_t k = 0; k < image.Pixels.size(); k += 4)
            count += image.Pixels[k] > low + 8 && image.Pixels[k] < high - 8;
        return count;
    };
    int aliased = inBetween(1), smoothed = inBetween(4);
    high = kept;
    EXPECT_EQ(aliased, 0);
    // A side of the square is about 53 pixels long, some 210 for the four, so 60 is a cautious
    // lower limit.
    EXPECT_GT(smoothed, 60) << "about one pixel along each of the square's edges";
}

TEST_F(RendererPixels, AViewDrawnAtLessThanTheOutputsSizeIsStretchedToFillIt) {
    Mesh square(Primitives::Quad(2, 2));
    Material white(Material::Modes::Unlit, Color::White());
    white.ReceiveFog = false;
    LookFrom({0, 0, -5}, {0, 0, 0}, 40);
    mFrame.Camera.Clear = CameraData::ClearModes::SolidColor;
    mFrame.Camera.Background = Color::Black();
    Add(square, white);
    // The square's left and right edges along the middle row, where brightness crosses one half.
    auto edges = [&](float scale) {
        // The level is global, so the lambda saves it, edits it for one draw and restores it
        // before measuring.
        QualityLevel& level = QualitySettings::Levels()[2];
        const QualityLevel kept = level;
        level.RenderScale = scale;
        level.AntiAliasing = 1;
        QualitySettings::SetQualityLevel(2);
        Image image = Draw();
        level = kept;
        // Both stay −1 if no pixel is bright enough, which the assertion on the full-size edges
        // would catch.
        int left = -1, right = -1;
        for (int x = 0; x < image.Width; ++x)
            if (image.GetPixel(x, 48).r > 0.5f) {
                if (left < 0) left = x;
                right = x;
            }
        return std::pair{left, right};
    };
    auto [fullLeft, fullRight] = edges(1.0f);
    // The square has to end well inside the picture, or a wrongly stretched view could pass by
    // touching the border.
    ASSERT_GT(fullLeft, 10);
    ASSERT_LT(fullRight, 86);
    for (float scale : {0.75f, 0.5f}) {
        SCOPED_TRACE(scale);
        auto [left, right] = edges(scale);
        // At scale 0.5 one drawn pixel covers two output pixels, so an edge may shift by up to
        // that much.
        EXPECT_NEAR(left, fullLeft, 2);
        EXPECT_NEAR(right, fullRight, 2);
    }
}

} // namespace
} // namespace Engine::Testing
