/*
 * Runs the whole game inside a test, against a server in the same process, and plays it through
 * its input. SetUp starts the server and Launch builds the game on it; TearDown quits the game
 * before the server goes. Time moves only through Frame, which first waits for every transfer and
 * worker, so a play-through goes frame by frame and not by the real clock. The finders walk the
 * live screens for something a finger could reach, and the tapping, typing and waiting helpers
 * build on them and on Pump.
 */
#include "support/PlayWorld.h"

#include "support/TestWindow.h"

#include "application/VantleApplication.h"
#include "backend/FacebookHelper.h"
#include "backend/PlayFabCloudScriptRequestWrapper.h"
#include "backend/PlayFabErrorHelper.h"
#include "backend/PlayFabPlayerSession.h"
#include "backend/client/PlayFabClient.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Random.h"
#include "engine/core/Utf.h"
#include "engine/core/WorkerPool.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/Input.h"
#include "engine/render/QuadBatcher.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/components/Camera.h"
#include "engine/render/gpu/Gl.h"
#include "engine/render/gpu/RenderTarget.h"
#include "engine/render/pipeline/Renderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/timeline/TimelineTypes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "framework/ui/UIScreenGraph.h"
#include "framework/ui/UIScreenManager.h"
#include "game/types/GameTypes.h"
#include "gamedata/resolver/DatabaseResolver.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/menu/selection/RegionTierButton.h"
#include "screens/menu/selection/RegionTierSelectController.h"
#include "screens/menu/selection/TrackButton.h"
#include "screens/menu/selection/TrackSelectController.h"
#include "screens/widgets/PlayablesButton.h"
#include "server/Operator.h"
#include "server/ServerContent.h"
#include "server/Store.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace Tandor::Testing {

namespace {
/// Draws the world under the screens in screenshots; made with the first one.
std::unique_ptr<Engine::Renderer> sRenderer;

std::string Utf8(std::u16string_view text) {
    return Engine::Utf::Utf16ToUtf8(text);
}

std::u16string Utf16(const std::string& utf8) {
    return Engine::Utf::Utf8ToUtf16(utf8);
}

/// Faded to nothing somewhere above: not visible.
bool Visible(const Engine::SceneObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    // The alphas are tested one by one and not multiplied: 0.05 inside 0.05 still counts as
    // visible.
    for (const Engine::SceneObject* at = &object; at; at = at->Parent())
        if (const auto* group = at->GetComponent<Engine::CanvasGroup>(); group && group->Alpha <= 0.01f)
            return false;
    return true;
}
} // namespace

// An unset or empty variable gives the fallback, but text that is no number gives 0, as atof does.
double EnvNumber(const char* name, double fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atof(text) : fallback;
}

void PlayWorld::SetUpTestSuite() {
    sWindow = Engine::Testing::OpenTestWindow();
}
void PlayWorld::TearDownTestSuite() {
    // The renderer draws through the window's GL context, so it goes while the window is still
    // there.
    sRenderer.reset();
    sWindow.reset();
}

void PlayWorld::SetUp() {
    // The capture opens first, so that TearDown also sees what the server and the launch log.
    mCapture.emplace();
    // The content the game's own server runs on: the measured times and track lines of the bake,
    // which the uploaded ghosts are checked against, and the baked record ghosts.
    const std::filesystem::path content = ServerContent::FindFolder();
    mServer.emplace(ServerContent::Load(content, ServerContent::FindMeasuredTimes(content)),
                    ServerContent::FindLegendGhostFolder());
    // The scope uses the server's clock, which is why TearDown ends the scope before it drops the
    // server.
    mClockScope.emplace(mServer->Clock);
    // The day's missions are drawn from the shared generator: every play-through starts it alike,
    // so that what it is dealt does not depend on the play-throughs that ran before it.
    Engine::Random::Shared().Seed(1);
    Engine::FrameLoop::Reset();
    Engine::FrameLoop::SetTargetFrameRate(60);
    // The address and the data folder are set before Launch, so the game finds them from its first
    // call.
    Vantle::PlayFab::PlayFabClient::Instance().ServerUrl = mServer->Server->Url();
    Engine::DataFolder::Set(mServer->Dir.Path / "device");
    std::filesystem::create_directories(mServer->Dir.Path / "device");
    RegisterGameTypes();
    Launch();
}

void PlayWorld::TearDown() {
    // The game quits while the server still answers, since Quit waits for the calls in flight. The
    // log is read after that, so errors made while closing down count too.
    Quit();
    mClockScope.reset();
    std::vector<std::string> unexpected;
    // Only errors and exceptions can fail the test, and one is forgiven when its message contains
    // any of the expected texts.
    for (const Engine::LogCapture::Entry& entry : mCapture->Entries()) {
        if (entry.Type != Engine::LogType::Error && entry.Type != Engine::LogType::Exception) continue;
        bool expected = false;
        for (const std::string& text : mExpected)
            expected = expected || entry.Message.find(text) != std::string::npos;
        if (!expected) unexpected.push_back(entry.Message);
    }
    for (const std::string& message : unexpected)
        ADD_FAILURE() << "unexpected in the log: " << message;
    // The failures added just above count here as well, so an unexpected error prints the whole
    // log.
    if (HasFailure())
        for (const auto& e : mCapture->Entries())
            std::fprintf(stderr, "log: %s\n", e.Message.c_str());
    mServer.reset();
    mCapture.reset();
}

// Clears what an earlier launch left in the process, then builds the game as a fresh start of the
// program would. The server is left alone, so accounts made before a relaunch are still there.
void PlayWorld::Launch() {
    auto& client = Vantle::PlayFab::PlayFabClient::Instance();
    client.ForgetAllCredentials();
    Vantle::PlayFab::PlayFabCloudScriptRequestWrapper::ResetForSignIn();
    Vantle::PlayFab::PlayFabErrorHelper::SimulateFailure = false;
    Vantle::FacebookHelper::Reset();
    // This comes before the UI, audio, timeline and input hooks are added to the loop.
    Engine::FrameLoop::Reset();
    Engine::FrameLoop::SetTargetFrameRate(60);
    Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
    Engine::UISystem& ui = Engine::UISystem::Main();
    ui.AttachToFrameLoop();
    ui.SetScreenSize(1280, 720);
    Engine::AddAudioFrameHooks();
    Engine::AddTimelineFrameHooks();
    // The same size as the UI was given, set again in each frame's input phase: taps are sent in
    // these coordinates.
    Engine::FrameLoop::AddHook(
        Engine::FramePhase::Input, [] { Engine::Input::Main().SetScreenSize(1280, 720); }, -100);

    const auto* startup = Engine::Resources::Load<Engine::Template>("scenes/Startup");
    // A failed assertion leaves only this method, and the test body may still run. The root is
    // still null here, so Quit then has nothing to do.
    ASSERT_NE(startup, nullptr);
    mRoot = &Engine::Instantiate(*startup);
    // The root must survive scene changes: mRoot and mApp are plain pointers, used until Quit.
    Engine::SceneManager::KeepAcrossLoads(*mRoot);
    const auto* graph = Engine::Resources::Load<Vantle::UIScreenGraph>("screens/Screens");
    mApp = mRoot->GetComponentInChildren<Vantle::VantleApplication>(true);
    ASSERT_TRUE(graph && mApp);
    // StartNewGame signs in with the same id from outside the game to reach the same account.
    mApp->DeviceIdOverride = DeviceId;
    // The window's news reaches the game as in the program.
    mWindowListener = Engine::EventPump::Main().AddListener([this](Engine::WindowEvent event) {
        if (mApp) mApp->OnWindowEvent(event);
    });
    auto screens = std::make_unique<Vantle::UIScreenManager>();
    graph->ApplyTo(*screens);
    mApp->_screenManager = std::move(screens);
}

// Takes the game down in order: answers in flight, listener, owned objects, scene, then the shared
// state. Without a running game it does nothing, so a second call does no harm.
void PlayWorld::Quit() {
    if (!mRoot) return;
    auto& client = Vantle::PlayFab::PlayFabClient::Instance();
    // The calls finish and one more frame runs while the game's objects still exist, so late
    // answers find them alive.
    client.WaitIdle();
    Engine::FrameLoop::RunFrame();
    // The listener holds this fixture's address, so it must not stay behind in the shared pump.
    Engine::EventPump::Main().RemoveListener(mWindowListener);
    mWindowListener = 0;
    // These are found through the app, so they are removed before the root, and the app with it,
    // is destroyed.
    Menu::RemoveOwnedObject(mApp, DatabaseResolver::ObjectKey);
    Menu::RemoveOwnedObject(mApp, "GhostFileService");
    Engine::Object::DestroyImmediate(mRoot);
    mRoot = nullptr;
    mApp = nullptr;
    MenuStrings::SetTable(nullptr);
    // Waits again for calls started since the first wait, before their credentials are forgotten.
    client.WaitIdle();
    client.ForgetAllCredentials();
    Engine::UISystem::Main().Detach();
    Engine::FrameLoop::Reset();
    // Resources go last, when nothing made from them is left in the scene.
    Engine::Resources::UnloadAll();
}

void PlayWorld::StopServer() {
    // Nothing listens on port 1: calls fail at once, as with a server that is down.
    Vantle::PlayFab::PlayFabClient::Instance().WaitIdle();
    Vantle::PlayFab::PlayFabClient::Instance().ServerUrl = "http://127.0.0.1:1";
}

namespace {
// Puts the events in SDL's queue and polls at once, so the game's listener has heard them when
// this returns, without a frame having run.
void SendWindowEvents(std::initializer_list<Uint8> events) {
    for (Uint8 kind : events) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = kind;
        SDL_PushEvent(&event);
    }
    Engine::EventPump::Main().Poll();
}
} // namespace

void PlayWorld::Minimise() {
    SendWindowEvents({SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED});
}

void PlayWorld::Restore() {
    SendWindowEvents({SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED});
}

// The server kept running under StopServer, so its accounts and data are unchanged and only the
// address comes back.
void PlayWorld::StartServer() {
    Vantle::PlayFab::PlayFabClient::Instance().ServerUrl = mServer->Server->Url();
}

void PlayWorld::Frame() {
    // Every transfer in flight answers before the frame: the backend's calls, and the file
    // transfers (ghost uploads and downloads) on the program's shared client, which would
    // otherwise race the frames in real time.
    Vantle::PlayFab::PlayFabClient::Instance().WaitIdle();
    Engine::HttpClient::Shared().WaitIdle();
    Engine::WorkerPool::Shared().WaitIdle();
    Engine::FrameLoop::RunFrame();
    // This follows RunFrame so that key and pointer events sent between two frames are still there
    // when the next one runs.
    Engine::Input::Main().BeginFrame();
}

void PlayWorld::Frames(int count) {
    for (int i = 0; i < count; ++i)
        Frame();
}

// The condition is tested before each frame and once after the last: one that already holds costs
// no frame, and one that never holds is called maxFrames + 1 times. Frames that the condition
// itself runs, as a tap inside it does, are not counted.
bool PlayWorld::Pump(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Frame();
    }
    return done();
}

void PlayWorld::Seconds(double seconds) {
    // Rounds to the nearest frame at 60 a second: 0.5 s is 30 frames, 0.01 s is 1 and 0.005 s is
    // none.
    Frames(int(seconds * 60 + 0.5));
}

Vantle::UIScreenManager* PlayWorld::Screens() const {
    // The app holds the manager by a base type, so it is cast back here. Before the launch and
    // after Quit the answer is null, which the finders take as no screens.
    return mApp ? dynamic_cast<Vantle::UIScreenManager*>(mApp->_screenManager.get()) : nullptr;
}

std::vector<Vantle::UIViewController*> PlayWorld::AllControllers() const {
    std::vector<Vantle::UIViewController*> all;
    Vantle::UIScreenManager* screens = Screens();
    if (!screens) return all;
    // A std::function, so that the lambda can call itself. A parent is listed before its children,
    // and controllers without focus are listed too.
    std::function<void(Vantle::UIViewController*)> visit = [&](Vantle::UIViewController* controller) {
        all.push_back(controller);
        for (const auto& stack : controller->Children())
            for (Vantle::UIViewController* child : *stack)
                visit(child);
    };
    for (Vantle::UIViewController* root : screens->RootControllers())
        visit(root);
    return all;
}

bool PlayWorld::OnScreen(const std::string& name) const {
    // Being in the tree is not enough, since a controller can be there without focus. Several can
    // have focus at once, such as a dialog and the screen under it.
    for (Vantle::UIViewController* controller : AllControllers())
        if (controller->Name == name && controller->HasFocus()) return true;
    return false;
}

std::string PlayWorld::FocusedScreens() const {
    std::string names;
    for (Vantle::UIViewController* controller : AllControllers())
        if (controller->HasFocus() && !controller->Name.empty())
            names += (names.empty() ? "" : ", ") + controller->Name;
    return names;
}

// Records the failure itself, so callers need only return.
bool PlayWorld::WaitForScreen(const std::string& name, int maxFrames) {
    if (Pump([&] { return OnScreen(name); }, maxFrames)) return true;
    ADD_FAILURE() << "screen " << name << " never came; on screen: " << FocusedScreens();
    return false;
}

Engine::SceneObject* PlayWorld::FindText(const std::string& text) const {
    Vantle::UIScreenManager* screens = Screens();
    if (!screens || !screens->RootViewTransform()) return nullptr;
    // The label's whole text must match, and the first visible one wins. The object belongs to the
    // scene, so a later frame may destroy it.
    for (Engine::Label* label :
         screens->RootViewTransform()->GetSceneObject().GetComponentsInChildren<Engine::Label>())
        if (Utf8(label->Text()) == text && Visible(label->GetSceneObject())) return &label->GetSceneObject();
    return nullptr;
}

bool PlayWorld::Hittable(Engine::Button& button) const {
    if (!Visible(button.GetSceneObject()) || !button.IsInteractable()) return false;
    auto* rect = button.GetSceneObject().GetComponent<Engine::RectTransform>();
    if (!rect) return false;
    // Something may have moved since the last frame, so the layout is brought up to date before
    // the rectangle is read.
    Engine::UISystem::Main().Layout();
    const auto& r = rect->ScreenRect();
    Engine::Vector2 centre{r.X + r.Width * 0.5f, r.Y + r.Height * 0.5f};
    // What a finger there would touch must be the button or something on it.
    Engine::Graphic* hit = Engine::UISystem::Main().Raycast(centre);
    // The touch often lands on a label or icon inside the button, so the search climbs from what
    // was hit. Only the centre is tried: a button whose middle lies under a dialog does not count.
    for (Engine::SceneObject* at = hit ? &hit->GetSceneObject() : nullptr; at; at = at->Parent())
        if (at == &button.GetSceneObject()) return true;
    return false;
}

Engine::Button* PlayWorld::FindButton(const std::string& text) const {
    Vantle::UIScreenManager* screens = Screens();
    if (!screens || !screens->RootViewTransform()) return nullptr;
    for (Engine::Label* label :
         screens->RootViewTransform()->GetSceneObject().GetComponentsInChildren<Engine::Label>()) {
        if (Utf8(label->Text()) != text) continue;
        // Climbs from the label to the nearest button above it. If that one cannot be hit, the
        // search goes on with the next label and not with an outer button, so the same text on a
        // covered screen is passed over.
        for (Engine::SceneObject* at = &label->GetSceneObject(); at; at = at->Parent())
            if (auto* button = at->GetComponent<Engine::Button>()) {
                if (Hittable(*button)) return button;
                break;
            }
    }
    return nullptr;
}

Engine::Button* PlayWorld::FindButtonNamed(const std::string& objectName) const {
    Vantle::UIScreenManager* screens = Screens();
    if (!screens || !screens->RootViewTransform()) return nullptr;
    for (Engine::Button* button :
         screens->RootViewTransform()->GetSceneObject().GetComponentsInChildren<Engine::Button>())
        if (button->GetSceneObject().Name == objectName && Hittable(*button)) return button;
    return nullptr;
}

// Presses in one frame and lets go in the next, so the game sees both. It does not check that the
// button can be reached, and the button must have a RectTransform.
void PlayWorld::TapButton(Engine::Button& button) {
    auto* rect = button.GetSceneObject().GetComponent<Engine::RectTransform>();
    const auto& r = rect->ScreenRect();
    // A copy, so nothing reads the button again once the press has run a frame that may move or
    // destroy it.
    Engine::Vector2 centre{r.X + r.Width * 0.5f, r.Y + r.Height * 0.5f};
    Engine::Input::Main().MouseButtonDown(0, centre);
    Frame();
    Engine::Input::Main().MouseButtonUp(0, centre);
    Frame();
}

std::vector<Engine::Button*> PlayWorld::VisibleButtons() const {
    std::vector<Engine::Button*> buttons;
    Vantle::UIScreenManager* screens = Screens();
    if (!screens || !screens->RootViewTransform()) return buttons;
    for (Engine::Button* button :
         screens->RootViewTransform()->GetSceneObject().GetComponentsInChildren<Engine::Button>())
        if (Hittable(*button)) buttons.push_back(button);
    return buttons;
}

// Takes ten frames: the press, eight moves and the release. From 0 to 80 the pointer passes 10, 20
// and so on, and it reaches the end point before the button goes up.
void PlayWorld::Drag(float fromX, float fromY, float toX, float toY) {
    constexpr int kSteps = 8;
    Engine::Input::Main().MouseButtonDown(0, {fromX, fromY});
    Frame();
    for (int i = 1; i <= kSteps; ++i) {
        float t = float(i) / kSteps;
        Engine::Input::Main().MouseMove({fromX + (toX - fromX) * t, fromY + (toY - fromY) * t});
        Frame();
    }
    Engine::Input::Main().MouseButtonUp(0, {toX, toY});
    Frame();
}

bool PlayWorld::Tap(const std::string& textOrName) {
    Engine::Button* button = nullptr;
    // A button may need a moment: a transition may still be bringing it in.
    Pump(
        [&] {
            // The shown text goes before the object's name. The button is found with no frame run
            // afterwards, so the pointer is still good when it is tapped.
            button = FindButton(textOrName);
            if (!button) button = FindButtonNamed(textOrName);
            return button != nullptr;
        },
        120);
    if (!button) {
        ADD_FAILURE() << "no visible button \"" << textOrName << "\"; on screen: " << FocusedScreens();
        return false;
    }
    TapButton(*button);
    return true;
}

void PlayWorld::PressKey(int keyCode) {
    Engine::Input::Main().KeyDown(Engine::KeyCode(keyCode));
    Frame();
    Engine::Input::Main().KeyUp(Engine::KeyCode(keyCode));
    Frame();
}

void PlayWorld::Back() {
    PressKey(int(Engine::KeyCode::Escape));
}

bool PlayWorld::StartNewGame() {
    if (!WaitForScreen("SignIn")) return false;
    if (!Tap("NEW GAME")) return false;
    auto tutorial = [&] { return OnScreen("FTUEIntro") || OnScreen("FTUESelect"); };
    // The result is not needed: if none of these screens came, ReadHelpUntil below waits for the
    // hub and reports the failure.
    Pump([&] {
        return tutorial() || OnScreen("Hub") || OnScreen("HelpIntro") || OnScreen("DriverLevelHelp");
    });
    if (!tutorial()) return ReadHelpUntil("Hub");
    if (!SkipTutorial) return true;
    // A new account starts with the tutorial. Plays of the menus take the driver as having
    // finished it on another device: the flag goes to the server, and the next launch signs in
    // automatically and reads it.
    Tandor::Testing::WireClient other = Server().Client();
    if (!other.SignIn(DeviceId, false)) {
        ADD_FAILURE() << "the new account cannot be signed in from the test";
        return false;
    }
    // The value is itself JSON text inside the request's JSON, hence the raw string. It is written
    // before Restart, so that the new launch reads it.
    other.Call("UpdateUserData", {{"Data", {{"CompletedTutorials", R"({"FTUE_Introduction": true})"}}}});
    Restart();
    return ReadHelpUntil("Hub");
}

bool PlayWorld::OpenFirstTrackPreview() {
    return StartNewGame() && OpenFirstTrackFromHub();
}

bool PlayWorld::OpenFirstTrackFromHub() {
    if (!Tap("Race") || !WaitForScreen("TierSelection")) return false;
    // The first tier is tapped through its controller's view, whatever its label says. A missing
    // view or an empty list returns false without recording a failure.
    auto* tiers = Engine::Resources::Load<RegionTierSelectController>("screens/TierSelection");
    if (!tiers || !tiers->TypedView() || tiers->TypedView()->mTierButtons.empty()) return false;
    TapButton(*tiers->TypedView()->mTierButtons.front()->_button);
    if (!WaitForScreen("TrackSelection")) return false;
    // Gives the screen a second to come to rest, as TapButton below does not check that its target
    // can be hit.
    Seconds(1);
    Screenshot("tier-selection");
    auto* list = Engine::Resources::Load<TrackSelectController>("screens/TrackSelection");
    if (!list || !list->TypedView() || list->TypedView()->mTrackButtons.empty()) return false;
    TapButton(*list->TypedView()->mTrackButtons.front()->_button);
    return WaitForScreen("TrackPreview");
}

bool PlayWorld::LoadToPreRace() {
    if (!Tap("GO TO RACE")) return false;
    // Loading gets up to 1800 frames, 30 seconds of game time.
    if (!WaitForScreen("PreRace", 60 * 30)) return false;
    Seconds(0.5);
    return true;
}

// Dialogs may open over the pre-race screen one after another. Each check closes at most one, and
// the wait ends only after 121 checks in a row, about two seconds, have found the screen alone.
bool PlayWorld::SettleOnPreRace(int maxFrames) {
    int calm = 0;
    return Pump(
        [&] {
            if (OnScreen("HelpIntro"))
                PressKey(int(Engine::KeyCode::Space));
            else if (OnScreen("DailyMissionsHelp") || OnScreen("DriverLevelHelp"))
                Tap("CONTINUE");
            else if (OnScreen("DailyMissions"))
                Back();
            const bool alone = OnScreen("PreRace") && !OnScreen("HelpIntro") && !OnScreen("DailyMissions") &&
                               !OnScreen("DailyMissionsHelp") && !OnScreen("DriverLevelHelp");
            // Any dialog starts the count again, so a gap between two of them is not taken for the
            // end.
            calm = alone ? calm + 1 : 0;
            return calm > 120;
        },
        maxFrames);
}

// True means that a help screen was up, even if its button could not be tapped yet; the caller
// then tries again.
bool PlayWorld::ReadHelp() {
    if (OnScreen("HelpIntro")) {
        PressKey(int(Engine::KeyCode::Space));
        return true;
    }
    if (OnScreen("DriverLevelHelp") || OnScreen("TicketsHelp") || OnScreen("DailyMissionsHelp")) {
        // FindButton and not Tap, which would wait for the button and record a failure if it never
        // came.
        if (Engine::Button* next = FindButton("CONTINUE")) TapButton(*next);
        return true;
    }
    return false;
}

bool PlayWorld::ReadHelpUntil(const std::string& name, int maxFrames) {
    bool came = Pump(
        [&] {
            if (OnScreen(name)) return true;
            ReadHelp();
            // Asked again because closing a help screen runs frames, which may have brought the
            // wanted screen.
            return OnScreen(name);
        },
        maxFrames);
    if (!came) ADD_FAILURE() << "screen " << name << " never came; on screen: " << FocusedScreens();
    return came;
}

bool PlayWorld::Type(const std::string& fieldName, const std::string& text) {
    Vantle::UIScreenManager* screens = Screens();
    if (!screens || !screens->RootViewTransform()) return false;
    for (auto* field :
         screens->RootViewTransform()->GetSceneObject().GetComponentsInChildren<Engine::InputField>()) {
        if (field->GetSceneObject().Name != fieldName || !Visible(field->GetSceneObject())) continue;
        // Replaces the field's whole text directly, without key presses; the frame after it lets
        // the game react.
        field->SetText(Utf16(text));
        Frame();
        return true;
    }
    ADD_FAILURE() << "no visible text field " << fieldName;
    return false;
}

// For objects that react to touch without being a Button. There is no hit test, and an object
// without a rectangle is passed over silently.
void PlayWorld::TapButtonless(Engine::SceneObject& object) {
    auto* rect = object.GetComponent<Engine::RectTransform>();
    if (!rect) return;
    const auto& r = rect->ScreenRect();
    Engine::Vector2 centre{r.X + r.Width * 0.5f, r.Y + r.Height * 0.5f};
    Engine::Input::Main().MouseButtonDown(0, centre);
    Frame();
    Engine::Input::Main().MouseButtonUp(0, centre);
    Frame();
}

std::string PlayWorld::TextOf(const std::string& objectName) const {
    Vantle::UIScreenManager* screens = Screens();
    if (!screens || !screens->RootViewTransform()) return {};
    // Returns the first visible match. An empty result can mean no such label or a label without
    // text.
    for (Engine::Label* label :
         screens->RootViewTransform()->GetSceneObject().GetComponentsInChildren<Engine::Label>())
        if (label->GetSceneObject().Name == objectName && Visible(label->GetSceneObject()))
            return Utf8(label->Text());
    return {};
}

void PlayWorld::Grant(const std::string& currency, int amount) {
    Vantle::PlayFabPlayerSession* session = Menu::Session(App());
    // Needs a signed-in player. A failure here leaves only Grant, and the caller carries on.
    ASSERT_NE(session, nullptr);
    // Opens the running server's database file a second time and writes to it directly, so the
    // grant does not pass through the game's own client.
    Tandor::Store store({Tandor::BackendServer::DatabaseFile(mServer->Dir.Path)});
    Tandor::ServerContent content = Tandor::Testing::TestContent();
    Tandor::Operator(store, content, mServer->Clock).Grant(session->Id, currency, amount);
}

std::string PlayWorld::IssueSocialToken(const std::string& name) {
    Tandor::Store store({Tandor::BackendServer::DatabaseFile(mServer->Dir.Path)});
    Tandor::ServerContent content = Tandor::Testing::TestContent();
    return Tandor::Operator(store, content, mServer->Clock).IssueSocialToken(name);
}

// Saves the current moment in three screen shapes without running a frame, so the game does not
// move on. Without a window it does nothing.
void PlayWorld::Screenshot(const std::string& name) {
    if (!sWindow) return;
    Engine::UISystem& ui = Engine::UISystem::Main();
    std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    struct Shape {
        const char* Suffix;
        int Width, Height;
    };
    // The world first, through every enabled camera in depth order, as the game's window draws it.
    if (!sRenderer) {
        // Made on first use and kept for the suite's later screenshots, so the warm-up is paid
        // once.
        sRenderer = std::make_unique<Engine::Renderer>();
        sRenderer->WarmUp();
    }
    std::vector<Engine::Camera*> cameras;
    for (Engine::Camera* camera : Engine::Camera::AllCameras())
        if (camera->IsActiveAndEnabled()) cameras.push_back(camera);
    // Stable, so cameras of equal depth keep the order in which they were listed.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Engine::Camera* a, const Engine::Camera* b) { return a->Depth < b->Depth; });
    for (Shape shape : {Shape{"16x9", 1280, 720}, Shape{"4x3", 960, 720}, Shape{"21x9", 1680, 720}}) {
        ui.SetScreenSize(shape.Width, shape.Height);
        ui.Layout();
        Engine::QuadBatcher batcher;
        Engine::RenderTarget target(shape.Width, shape.Height);
        target.Bind();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Engine::SceneRenderer scenes(sRenderer.get());
        Engine::SceneRenderer::ResetVisibility();
        // A camera with its own texture draws into that and not into the picture.
        for (Engine::Camera* camera : cameras)
            scenes.RenderCamera(*camera, camera->TargetTexture ? camera->TargetTexture : &target, shape.Width,
                                shape.Height);
        // Such a camera may have left its texture bound, so the picture is bound again before the
        // UI goes on top.
        target.Bind();
        batcher.Begin(shape.Width, shape.Height);
        ui.Draw(batcher);
        batcher.End();
        // A failed save marks the test but does not stop the remaining shapes.
        EXPECT_TRUE(target.ReadPixels().SavePng((folder / (name + "-" + shape.Suffix + ".png")).string()));
    }
    // Back to the size Launch set. Otherwise buttons would stay laid out for a width of 1680, and
    // taps would be sent to places outside the input's 1280.
    ui.SetScreenSize(1280, 720);
    ui.Layout();
}

} // namespace Tandor::Testing
