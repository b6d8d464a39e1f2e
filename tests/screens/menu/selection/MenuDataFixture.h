// A menu screen's world with real content and real game data objects: an application that hands
// out a player, a title and a menu state built in the test, the game's English strings, and
// pictures of what is on screen in build/screenshots.
#pragma once
#include "../../../framework/ui/ScreenWorld.h"
#include "support/TestWindow.h"

#include "backend/PlayFabPlayerProfile.h"
#include "engine/core/Log.h"
#include "engine/render/QuadBatcher.h"
#include "engine/render/Window.h"
#include "engine/render/gpu/Gl.h"
#include "engine/render/gpu/RenderTarget.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITypes.h"
#include "framework/data/DatabaseConnection.h"
#include "framework/resources/ResourceManager.h"
#include "framework/ui/UIOverlayTransitionController.h"
#include "gamedata/GamedataTypes.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"
#include "screens/menu/MenuTypes.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/race/RaceScreenTypes.h"
#include "screens/tutorial/TutorialTypes.h"
#include "screens/widgets/ILocalisationTable.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>

namespace Tandor::Testing {

// Content is looked up under this folder. Without the environment variable it falls back to the
// working directory, so the tests must then be started from the source root.
inline std::filesystem::path SourceRoot() {
    const char* source = std::getenv("TANDOR_SOURCE_DIR");
    return source ? std::filesystem::path(source) : std::filesystem::current_path();
}

/// The English strings of the files named, string tables or plain maps of id to text.
class ContentStrings final : public ILocalisationTable {
public:
    // Reads both layouts entry by entry: a map holding a Strings child adds each of its texts, a
    // plain scalar adds itself, and any other shape is skipped. An id that occurs twice keeps the
    // text read last, including across files.
    void Add(const std::filesystem::path& file) {
        for (const auto& entry : YAML::LoadFile(file.string())) {
            if (entry.second.IsMap() && entry.second["Strings"]) {
                for (const auto& text : entry.second["Strings"])
                    Strings[text.first.as<std::string>()] = text.second.as<std::string>();
            } else if (entry.second.IsScalar()) {
                Strings[entry.first.as<std::string>()] = entry.second.as<std::string>();
            }
        }
    }
    // An unknown id gives an empty string rather than an error, so a missing text shows up as a
    // blank label.
    std::string GetLocalisedText(const std::string& id, LocalisationRules) const override {
        auto at = Strings.find(id);
        return at == Strings.end() ? std::string() : at->second;
    }
    std::string ThousandsSeperator() const override { return " "; }
    std::string DecimalSeperator() const override { return "."; }
    const LocalisationTimeFormat& TimeFormat() const override { return mTime; }
    std::map<std::string, std::string> Strings;

private:
    LocalisationTimeFormat mTime;
};

/// Answers server functions from a script: each call takes the next answer (nullopt: no answer).
class ScriptedConnection final : public Vantle::DatabaseConnection {
public:
    std::deque<std::optional<std::string>> Answers;
    // Name and parameter of each call in order, recorded when the call is made, so a held call can
    // be checked before it is answered.
    std::vector<std::pair<std::string, std::string>> Calls;
    /// Held back until `Answer()` when set, as a slow server would.
    bool Hold = false;
    std::vector<std::function<void()>> Held;

    // Goes through RunForResult, so it is recorded and uses up a scripted answer like any other
    // call; done receives true if there was an answer, whatever its text says.
    void Run(const std::string& name, const std::string& parameter, std::function<void(bool)> done) override {
        RunForResult(name, parameter, [done](std::optional<std::string> json) { done(json.has_value()); });
    }
    void RunForResult(const std::string& name, const std::string& parameter,
                      std::function<void(std::optional<std::string>)> done) override {
        Calls.emplace_back(name, parameter);
        // Stays nullopt when the script has run out, so a call beyond the script behaves as a
        // failed request.
        std::optional<std::string> answer;
        if (!Answers.empty()) {
            answer = Answers.front();
            Answers.pop_front();
        }
        // The callback and the answer are captured by copy, because a held reply runs long after
        // this call has returned.
        auto reply = [done, answer] { done(answer); };
        if (Hold)
            Held.push_back(reply);
        else
            reply();
    }
    void Answer() {
        // The list is moved out before any reply runs, because a reply may make another call that
        // appends to Held. With Hold still set, that new call waits for the next Answer instead of
        // changing the list being walked.
        auto held = std::move(Held);
        Held.clear();
        for (auto& reply : held)
            reply();
    }

protected:
    void ProcessReadRequests(std::vector<Request> requests) override { (void)requests; }
    void ProcessWriteRequests(std::vector<Request> requests) override { (void)requests; }
};

class TestPlayerData final : public PlayerData {
public:
    // Puts the scripted connection behind the player's data. The pointer is not owned.
    void Connect(Vantle::DatabaseConnection* connection) { _connection = connection; }
};

/// The data objects by key; everything else is inert.
class DataApplication final : public Vantle::IApplication {
public:
    TestPlayerData Player;
    TitleData Title;
    MenuState Menu;
    Vantle::ResourceManager Resources_;
    /// Handed out once a test gives it a profile: the signed-in player.
    Vantle::PlayFabPlayerProfile Profile;
    std::vector<Vantle::ApplicationEvent> Posted;

    void PostEvent(Vantle::ApplicationEvent event) override { Posted.push_back(event); }
    void AddObject(const std::string&, Engine::Object*) override {}
    Engine::Object* GetObject(const std::string&) const override { return nullptr; }
    bool HasObject(const std::string&) const override { return false; }
    void RemoveObject(const std::string&) override {}
    // The profile is found only by its exact type and only once it has content, so until a test
    // fills it the screens see no signed-in player.
    Engine::Object* FindObjectOfExactType(const std::type_info& type) const override {
        if (type == typeid(Vantle::PlayFabPlayerProfile) && Profile.Profile)
            return const_cast<Vantle::PlayFabPlayerProfile*>(&Profile);
        return nullptr;
    }
    // The interface is const but hands out mutable objects, hence the casts here and in
    // GetDatabase; screens change the same Menu, Player and Title that the tests inspect.
    Vantle::Serializable* GetSerializable(const std::string& key) const override {
        return key == "MenuState" ? const_cast<MenuState*>(&Menu) : nullptr;
    }
    Vantle::Database* GetDatabase(const std::string& key) const override {
        if (key == "PlayerData") return const_cast<TestPlayerData*>(&Player);
        if (key == "TitleData") return const_cast<TitleData*>(&Title);
        return nullptr;
    }
    Vantle::ResourceManager& Resources() override { return Resources_; }
    const std::optional<std::string>& DeviceId() const override { return mDeviceId; }
    int ClientVersion() const override { return 1; }
    bool Authenticated() const override { return true; }
    bool PauseAutomatedSyncs() const override { return false; }
    void SetPauseAutomatedSyncs(bool) override {}
    bool ServerTimeValid() const override { return true; }
    // The task is dropped and an empty handle returned, so work started through the application
    // never runs in these tests.
    Engine::TaskHandle StartTask(Engine::Task) override { return {}; }
    void StopTask(Engine::TaskHandle) override {}

private:
    std::optional<std::string> mDeviceId = std::string("device-1");
};

// Base for the menu screen tests: it joins the data application, the scripted server and the
// string table to the UI world. A derived SetUp calls this one first, then fills App_ and loads
// its screen through Asset. Screens read their data from App_, and server calls made through the
// player's data arrive at Server.
class MenuDataWorld : public Vantle::Testing::ScreenWorld {
protected:
    static void SetUpTestSuite() { sWindow = Engine::Testing::OpenTestWindow(); }
    static void TearDownTestSuite() { sWindow.reset(); }

    // Types are registered and the content root set before any asset is loaded, since the derived
    // fixtures load their screens as soon as this returns.
    void SetUp() override {
        ScreenWorld::SetUp();
        Engine::RegisterUITypes();
        RegisterGamedataTypes();
        RegisterMenuTypes();
        RegisterTutorialTypes();
        RegisterRaceScreenTypes();
        Manager._defaultOverlayTransition = &mSnapOverlay;
        Manager.Application = &App_;
        Engine::Resources::SetRoots({SourceRoot() / "content"});
        // Every string table the game reads, as it reads them.
        for (const auto& file : std::filesystem::directory_iterator(SourceRoot() / "content/strings"))
            if (file.path().extension() == ".yaml") Strings.Add(file.path());
        MenuStrings::SetTable(&Strings);
        Engine::UISystem::Main().AttachToFrameLoop();
        // The callback captures this fixture, so TearDown has to remove it before the fixture goes
        // away.
        mLog = Engine::Log::AddCallback([this](const Engine::LogEntry& entry) {
            if (entry.Type >= Engine::LogType::Warning) Logged.emplace_back(entry.Message);
        });
        App_.Player.Connect(&Server);
    }
    // Undoes the global state SetUp touched: log callback, string table, UI system and resource
    // roots. Unloading the assets also keeps changes made to a loaded screen from reaching the
    // next test.
    void TearDown() override {
        Engine::Log::RemoveCallback(mLog);
        MenuStrings::SetTable(nullptr);
        Engine::UISystem::Main().Detach();
        ScreenWorld::TearDown();
        Engine::Resources::UnloadAll();
        Engine::Resources::SetRoots({});
    }

    template <class T>
    T& Asset(const std::string& path) {
        // A missing asset throws here with its path, so callers can use the reference without a
        // null check.
        T* asset = Engine::Resources::Load<T>(path);
        if (!asset) throw std::runtime_error("no asset " + path);
        return *asset;
    }

    /// Draws the screen at 16:9, 4:3 and 21:9 into screenshots/NAME-WxH.png.
    void Shots(const std::string& name) {
        // Without a window there is nothing to draw with, so the pictures are skipped and the test
        // goes on with its other checks.
        if (!sWindow) return;
        std::filesystem::create_directories("screenshots");
        for (auto [width, height] : {std::pair{1280, 720}, std::pair{960, 720}, std::pair{1680, 720}}) {
            Engine::UISystem& ui = Engine::UISystem::Main();
            ui.SetScreenSize(width, height);
            // Layout depends on the screen size, so it is redone for each shape before drawing.
            ui.Layout();
            Engine::QuadBatcher batcher;
            Engine::RenderTarget target(width, height);
            target.Bind();
            glClearColor(0.04f, 0.06f, 0.12f, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            batcher.Begin(width, height);
            ui.Draw(batcher);
            batcher.End();
            EXPECT_TRUE(
                target.ReadPixels().SavePng(fmt::format("screenshots/{}-{}x{}.png", name, width, height)));
        }
        // Back to the usual size, so that later frames and taps do not run at the last picture's
        // 21:9.
        Engine::UISystem::Main().SetScreenSize(1280, 720);
    }
    /// A press and release of the mouse on the middle of what is drawn.
    void Tap(Engine::Component& target) {
        // Brings the rectangle up to date first, as a changed size or a moved row would otherwise
        // put the tap in the wrong place. A rectangle at X 100 with width 50 is tapped at X 125.
        Engine::UISystem::Main().Layout();
        const Engine::PixelRect& r = target.GetComponent<Engine::RectTransform>()->ScreenRect();
        Engine::Vector2 at{r.X + r.Width / 2, r.Y + r.Height / 2};
        Keys.MouseButtonDown(0, at);
        // A frame between press and release lets the UI handle them as two separate events.
        Frame();
        Keys.MouseButtonUp(0, at);
        Frame();
    }
    // Gives the label's text as plain ASCII for comparison, with a question mark for each UTF-16
    // unit from 0x80 up, so a character stored as a surrogate pair becomes two.
    static std::string Shown(const Engine::Label& text) {
        std::u16string_view t = text.Text();
        std::string out;
        for (char16_t c : t)
            out += c < 0x80 ? char(c) : '?';
        return out;
    }
    // Searches the messages of warning level and above gathered since SetUp; lower levels are not
    // kept.
    bool LoggedWith(const std::string& part) const {
        for (const std::string& line : Logged)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    DataApplication App_;
    ScriptedConnection Server;
    ContentStrings Strings;
    std::vector<std::string> Logged;
    static inline std::unique_ptr<Engine::Window> sWindow;

private:
    Vantle::SnapOverlayTransitionController mSnapOverlay{"SnapOverlay"};
    Engine::Log::CallbackId mLog = 0;
};

} // namespace Tandor::Testing
