// Confirm, quit and notice dialogs as an opening screen sees them, and the timed and connecting
// overlays, driven frame by frame through the real screen manager.
#include "../../framework/ui/ScreenWorld.h"

#include "engine/ui/widgets/Button.h"
#include "framework/ui/UIOverlayTransitionController.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/dialogs/ApplicationQuitDialogController.h"
#include "screens/menu/dialogs/ConnectivityErrorOverlayController.h"
#include "screens/menu/dialogs/DialogTransitions.h"
#include "screens/menu/dialogs/GenericErrorOverlayController.h"

#include "screens/widgets/ILocalisationTable.h"

#include <map>

namespace Tandor {
namespace {

using namespace Vantle;
using namespace Vantle::Testing;
using OverlayState = UIOverlayController::ViewState;

/// Records the events posted to it; everything else is inert.
class FakeApplication final : public IApplication {
public:
    // Kept in posting order, so a test can check both which events came and that none came twice.
    std::vector<ApplicationEvent> Posted;
    void PostEvent(ApplicationEvent event) override { Posted.push_back(event); }
    void AddObject(const std::string&, Engine::Object*) override {}
    Engine::Object* GetObject(const std::string&) const override { return nullptr; }
    bool HasObject(const std::string&) const override { return false; }
    void RemoveObject(const std::string&) override {}
    Engine::Object* FindObjectOfExactType(const std::type_info&) const override { return nullptr; }
    Serializable* GetSerializable(const std::string&) const override { return nullptr; }
    Database* GetDatabase(const std::string&) const override { return nullptr; }
    // There is no null to return for a reference, so an unexpected use fails loudly.
    ResourceManager& Resources() override { throw std::logic_error("no resources here"); }
    const std::optional<std::string>& DeviceId() const override { return mDeviceId; }
    int ClientVersion() const override { return 1; }
    bool Authenticated() const override { return true; }
    bool PauseAutomatedSyncs() const override { return false; }
    void SetPauseAutomatedSyncs(bool) override {}
    bool ServerTimeValid() const override { return true; }
    Engine::TaskHandle StartTask(Engine::Task) override { return {}; }
    void StopTask(Engine::TaskHandle) override {}

private:
    std::optional<std::string> mDeviceId;
};

/// A string table in a map.
class Table final : public ILocalisationTable {
public:
    // Public and changeable, so a test can add an entry while the table is installed.
    std::map<std::string, std::string> Strings{{"Dialog_ViewHeader", "Leave?"},
                                               {"Dialog_ViewBody", "Your run will be lost."},
                                               {"Dialog_LogOut", "Log out?"},
                                               {"Error_Tickets", "Only {0} tickets left"}};
    // A missing id gives an empty string, which is what drives the fallback texts checked in the
    // MenuStrings test.
    std::string GetLocalisedText(const std::string& id, LocalisationRules) const override {
        auto at = Strings.find(id);
        return at == Strings.end() ? std::string() : at->second;
    }
    std::string ThousandsSeperator() const override { return " "; }
    std::string DecimalSeperator() const override { return "."; }
    const LocalisationTimeFormat& TimeFormat() const override { return mTime; }

private:
    LocalisationTimeFormat mTime;
};

// Builds views in code instead of loading assets, so each test decides which buttons and labels
// exist. The fixture owns the string table, the overlay transition and the view templates; the
// dialogs belong to the tests.
class Dialogs : public ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        Manager._defaultOverlayTransition = &mSnapOverlay;
        MenuStrings::SetTable(&Strings);
    }
    void TearDown() override {
        // The table is a member of this fixture, so the global pointer to it must go before the
        // fixture does.
        MenuStrings::SetTable(nullptr);
        ScreenWorld::TearDown();
    }

    /// A view of class V with the labels and buttons named in `buttons`, wired into its fields.
    template <class V>
    UIViewTemplate& ViewWith(const std::string& id, std::function<void(V&, Engine::SceneObject&)> wire) {
        auto t = std::make_unique<UIViewTemplate>(id);
        t->UniqueId = id;
        // The builder runs later, when a screen needs its view, and perhaps more than once. It
        // therefore captures the id and the wiring function by value; references to ViewWith's
        // parameters would dangle by then.
        t->Build = [id, wire](Engine::SceneObject& parent) -> UIView& {
            Engine::SceneObject& object = Engine::SceneObject::Create(id, &parent);
            object.AddComponent<Engine::RectTransform>().Stretch();
            V& view = object.AddComponent<V>();
            // Wiring comes after the view component is added, because it fills that component's
            // fields with children of the same object.
            wire(view, object);
            return view;
        };
        // Controllers keep the address of the template. Holding it through a unique_ptr keeps that
        // address valid when the vector grows.
        mTemplates.push_back(std::move(t));
        return *mTemplates.back();
    }
    // Makes a child object with a RectTransform and the wanted component, and returns a handle for
    // a field of the view.
    template <class C>
    static Engine::Handle<C> Part(Engine::SceneObject& parent, const std::string& name) {
        Engine::SceneObject& object = Engine::SceneObject::Create(name, &parent);
        object.AddComponent<Engine::RectTransform>();
        return &object.AddComponent<C>();
    }

    /// A confirm dialog whose view has a confirm button, a close button and, if asked, a cancel one.
    template <class D = ConfirmDialogController>
    std::unique_ptr<D> Dialog(const std::string& name, bool withCancel) {
        auto dialog = std::make_unique<D>(name);
        dialog->_viewObject = &ViewWith<ConfirmDialogView>(
            name + "View", [withCancel](ConfirmDialogView& view, Engine::SceneObject& object) {
                view.ConfirmButton = Part<Engine::Button>(object, "Confirm");
                // Without a cancel button the handle stays unset, so the controller has to work
                // with a view that lacks one.
                if (withCancel) view.CancelButton = Part<Engine::Button>(object, "Cancel");
                view.CloseButton = Part<Engine::Button>(object, "Close");
                view.HeaderText = Part<LocalisedText>(object, "Header");
                view.Text = Part<LocalisedText>(object, "Body");
                // These ids are the view's own defaults. A dialog with a _headerStringId replaces
                // the header, while the body keeps this one.
                view.HeaderText->SetStringId("Dialog_ViewHeader");
                view.Text->SetStringId("Dialog_ViewBody");
            });
        return dialog;
    }
    // Narrows the text one unit at a time, so it suits only the ASCII strings of Table.
    static std::string Text(const Engine::Handle<LocalisedText>& label) {
        std::u16string_view t = label->Text();
        return std::string(t.begin(), t.end());
    }

    Table Strings;
    SnapOverlayTransitionController mSnapOverlay{"SnapOverlay"};

private:
    std::vector<std::unique_ptr<UIViewTemplate>> mTemplates;
};

// One dialog and one transition serve all four cases, so each pass also shows that nothing is left
// over from the pass before.
TEST_F(Dialogs, TheOpenerReadsYesOnlyFromItsOwnDialogsConfirm) {
    Probe& menu = Screen("Menu");
    auto dialog = Dialog("Confirm", true);
    dialog->_headerStringId = "Dialog_LogOut"; // the asset's id wins over the view's
    ConfirmDialogTransition open;
    open.TransitionType = UITransitionType::Push;
    open.TypedToController = dialog.get();
    open.FocusTag = "LogOutTag";
    Start(&menu);
    Frame();

    struct Case {
        const char* how;
        DialogResult expected;
    };
    // Close counts as Cancel although it is a button of its own, while Back leaves None. An opener
    // that acts on Cancel must therefore not expect it after Back.
    for (Case c : {Case{"Confirm", DialogResult::Confirm}, Case{"Cancel", DialogResult::Cancel},
                   Case{"Close", DialogResult::Cancel}, Case{"Back", DialogResult::None}}) {
        SCOPED_TRACE(c.how);
        menu.Transition(open);
        Frame();
        ASSERT_EQ(TopScreen(), dialog.get());
        ConfirmDialogView* view = dialog->TypedView();
        EXPECT_EQ(Text(view->HeaderText), "Log out?");
        EXPECT_EQ(Text(view->Text), "Your run will be lost.");
        // The result starts at None on every opening. The second pass follows a Confirm, so an
        // answer that was kept would show up here.
        EXPECT_EQ(dialog->Result(), DialogResult::None);
        std::string how = c.how;
        if (how == "Confirm") view->ConfirmButton->Clicked.Invoke();
        if (how == "Cancel") view->CancelButton->Clicked.Invoke();
        if (how == "Close") view->CloseButton->Clicked.Invoke();
        if (how == "Back") PressBack();
        Frame();
        EXPECT_EQ(TopScreen(), &menu);
        // The menu gets back the focus tag of the transition that opened the dialog, which is how
        // it knows which dialog has returned.
        EXPECT_EQ(menu.RegainedTag, "LogOutTag");
        EXPECT_EQ(dialog->Result(), c.expected);
        // Confirmed needs both the transition's own tag and a Confirm result. In the first case
        // the result is Confirm, and the wrong tag on the next line still gives false.
        EXPECT_EQ(Confirmed(open, menu.RegainedTag), c.expected == DialogResult::Confirm);
        EXPECT_FALSE(Confirmed(open, "SomeOtherTag"));
    }
}

TEST_F(Dialogs, ADialogWithoutCancelIsCancelledByCloseAndButtonsDieWithTheVisit) {
    Probe& menu = Screen("Menu");
    auto dialog = Dialog("Report", false);
    Start(&menu);
    Frame();
    menu.Transition(UITransitionProperties::Push(nullptr, dialog.get(), "ReportTag"));
    Frame();
    ConfirmDialogView* view = dialog->TypedView();
    // A handle, not a raw pointer, because the button may be destroyed with the view; the handle
    // can then be tested before use.
    Engine::Handle<Engine::Button> confirm = view->ConfirmButton;
    // Exactly one listener: opening the dialog must not subscribe twice, or a single click would
    // be answered twice.
    EXPECT_EQ(confirm->Clicked.Count(), 1u);
    view->CloseButton->Clicked.Invoke();
    Frame();
    EXPECT_EQ(dialog->Result(), DialogResult::Cancel);
    // A view kept by the cache must not answer for a dialog that has gone.
    if (confirm) {
        // If the button outlives the visit, its listener must be gone.
        EXPECT_EQ(confirm->Clicked.Count(), 0u);
    }
}

// Confirming here asks the application to quit and does not close the dialog. The dialog must stay
// usable, since the application may still be running afterwards.
TEST_F(Dialogs, QuitPostsQuitAndLeavesTheDialogAndItsResultAlone) {
    FakeApplication application;
    Probe& menu = Screen("Menu");
    auto quit = Dialog<ApplicationQuitDialogController>("Quit", true);
    Start(&menu);
    // The manager gets a plain pointer to a local of this test, and it has to be set before the
    // confirm button is pressed.
    Manager.Application = &application;
    Frame();
    menu.Transition(UITransitionProperties::Push(nullptr, quit.get(), "QuitTag"));
    Frame();
    quit->TypedView()->ConfirmButton->Clicked.Invoke();
    Frame();
    // Comparing the whole vector also proves that one click posts one event and nothing else.
    EXPECT_EQ(application.Posted, std::vector<ApplicationEvent>{ApplicationEvent::Quit});
    EXPECT_EQ(quit->Result(), DialogResult::None);
    EXPECT_EQ(TopScreen(), quit.get());
    // The dialog still answers after the quit request, and this time it closes with a result.
    quit->TypedView()->CancelButton->Clicked.Invoke();
    Frame();
    EXPECT_EQ(quit->Result(), DialogResult::Cancel);
    EXPECT_EQ(TopScreen(), &menu);
}

TEST_F(Dialogs, ANoticeClosesOnItsButtonWithoutAnAnswer) {
    Probe& menu = Screen("Menu");
    SingleButtonDialogController notice("Notice");
    // This view sets no header label, so the controller is also shown to cope with an unset
    // HeaderText.
    notice._viewObject = &ViewWith<SingleButtonDialogView>(
        "NoticeView", [](SingleButtonDialogView& view, Engine::SceneObject& object) {
            view.Button = Part<Engine::Button>(object, "Ok");
            view.Text = Part<LocalisedText>(object, "Body");
            view.Text->SetStringId("Dialog_ViewBody");
        });
    Start(&menu);
    Frame();
    menu.Transition(UITransitionProperties::Push(nullptr, &notice, "NoticeTag"));
    Frame();
    EXPECT_EQ(Text(notice.TypedView()->Text), "Your run will be lost.");
    notice.TypedView()->Button->Clicked.Invoke();
    Frame();
    EXPECT_EQ(TopScreen(), &menu);
    EXPECT_EQ(menu.RegainedTag, "NoticeTag");
}

// Adds the two overlay controllers to the dialog fixture, which supplies the strings, the view
// builder and a transition whose delay a test can change.
class Overlays : public Dialogs {
protected:
    // Each call replaces and destroys the previous controller. Call it once per test and keep the
    // reference.
    GenericErrorOverlayController& Error() {
        mError = std::make_unique<GenericErrorOverlayController>("Error");
        mError->_viewObject = &ViewWith<GenericLocalisedTextView>(
            "ErrorView", [](GenericLocalisedTextView& view, Engine::SceneObject& object) {
                view.Text = Part<LocalisedText>(object, "Text");
            });
        return *mError;
    }
    // As with Error, a second call would destroy the overlay that the first one returned. The view
    // has only an error label and no error clip, which decides how long an error stays.
    ConnectivityErrorOverlayController& Connecting() {
        mConnecting = std::make_unique<ConnectivityErrorOverlayController>("Connecting");
        mConnecting->_viewObject = &ViewWith<ConnectivityOverlay>(
            "ConnectingView", [](ConnectivityOverlay& view, Engine::SceneObject& object) {
                view._errorText = Part<LocalisedText>(object, "ErrorText");
            });
        return *mConnecting;
    }
    std::unique_ptr<GenericErrorOverlayController> mError;
    std::unique_ptr<ConnectivityErrorOverlayController> mConnecting;
};

TEST_F(Overlays, TheTimedErrorShowsReadyTextLiterallyThenTheIdAndForgetsBoth) {
    // Long frames keep the counts small: two seconds are eight frames.
    Engine::FrameLoop::SetTargetFrameRate(4); // frames of 0.25 s
    Start(&Screen("Menu"));
    GenericErrorOverlayController& error = Error();

    error.ErrorStringId = "Error_Tickets";
    // Both the id and a ready text are set, and the ready text must win.
    error.ErrorString = "<b>Raceman</b> is taken";
    Manager.ShowOverlay(&error);
    Frame();
    LocalisedText* label = error.TypedView()->Text.TryGet();
    EXPECT_EQ(std::u16string(label->Text()), u"<b>Raceman</b> is taken");
    // With rich text on, the tags would be taken as markup and vanish from a text that has to
    // appear exactly as given.
    EXPECT_FALSE(label->RichText);
    EXPECT_TRUE(label->StringId().empty());
    // One frame has passed already, so ten frames of 0.25 s make 2.5 s.
    Frame(9); // 2.5 s: past the two seconds
    EXPECT_EQ(error.State(), OverlayState::Hidden);
    // Both fields are cleared once the overlay is hidden; a text left here would win over the id
    // set for the next showing.
    EXPECT_TRUE(error.ErrorString.empty());
    EXPECT_TRUE(error.ErrorStringId.empty());

    // The id has to be set again for each showing. This time there is no ready text, so the
    // table's entry is used, and the parameter 3.0 fills {0} as "3", without decimals.
    error.ErrorStringId = "Error_Tickets";
    error.Parameters = std::vector<float>{3};
    Manager.ShowOverlay(&error);
    Frame();
    EXPECT_EQ(std::u16string(error.TypedView()->Text->Text()), u"Only 3 tickets left");
    Frame(9);
    EXPECT_FALSE(error.Parameters.has_value());

    // A showing with nothing set still says that something failed.
    Manager.ShowOverlay(&error);
    Frame();
    EXPECT_EQ(std::u16string(error.TypedView()->Text->Text()), u"Something went wrong.");
}

TEST_F(Overlays, ConnectingResolvesWithSuccessOrAfterItsErrorClip) {
    Start(&Screen("Menu"));
    ConnectivityErrorOverlayController& overlay = Connecting();
    // No value and an empty string both mean success, so neither may start the error hold.
    for (std::optional<std::string> success :
         {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        // Set to 2 on every pass so that the check below proves the overlay puts it back to 1 when
        // it hides; a duration chosen for one request must not carry over to the next.
        overlay.IdealDuration = 2;
        Manager.ShowOverlay(&overlay);
        overlay.Resolve(success); // before it has the focus: carried out once it has
        Frame(3);
        EXPECT_EQ(overlay.State(), OverlayState::Hidden);
        EXPECT_FLOAT_EQ(overlay.IdealDuration, 1);
    }

    Manager.ShowOverlay(&overlay);
    Frame();
    EXPECT_FLOAT_EQ(overlay.TypedView()->DesiredDuration(), 1);
    // No frame runs between Resolve and Continue, so the error is still pending and can be
    // withdrawn.
    overlay.Resolve("Server unreachable");
    Engine::LogCapture logs;
    overlay.Continue(); // not carried out yet: the overlay stays for the next request
    EXPECT_EQ(logs.Count(Engine::LogType::Warning, "Continuing connectivity overlay from error state."), 1);
    // Five frames are ample for a pending error to start if it had not been dropped.
    Frame(5);
    EXPECT_EQ(overlay.State(), OverlayState::HasFocus);

    overlay.Resolve("Server unreachable");
    Frame();
    EXPECT_EQ(std::u16string(overlay.TypedView()->_errorText->Text()), u"Server unreachable");
    overlay.Continue(); // too late: the error is already playing
    // At 60 frames a second, 100 frames are about 1.67 s, inside the two-second hold; the next 30
    // bring it to about 2.17 s, past it.
    Frame(100);
    EXPECT_EQ(overlay.State(), OverlayState::HasFocus); // this view has no error clip: held for 2 s
    Frame(30);
    EXPECT_EQ(overlay.State(), OverlayState::Hidden);
}

TEST_F(Overlays, RequestsInOneFrameOrWhileGoingOutMakeOneShowing) {
    // With a delay the overlay spends several frames in TransitioningOut, which gives the test a
    // moment to ask again.
    mSnapOverlay._frameDelay = 3; // three frames to go out
    Start(&Screen("Menu"));
    ConnectivityErrorOverlayController& overlay = Connecting();
    Engine::LogCapture logs;
    // Two screens asking in the same frame.
    Menu::ShowOverlay(&Manager, &overlay);
    Menu::ShowOverlay(&Manager, &overlay);
    Frame(3);
    EXPECT_EQ(overlay.State(), OverlayState::HasFocus);
    // Asked again while it goes out: it comes back once gone, for the new request.
    Manager.HideOverlay(&overlay);
    // One frame of the three has passed, so the overlay is on its way out but not yet hidden.
    Frame();
    ASSERT_EQ(overlay.State(), OverlayState::TransitioningOut);
    Menu::ShowOverlay(&Manager, &overlay);
    Menu::ShowOverlay(&Manager, &overlay);
    // Six frames cover the rest of the way out and the new showing.
    Frame(6);
    EXPECT_EQ(overlay.State(), OverlayState::HasFocus);
    // A doubled request must be absorbed quietly; ending in the right state after a logged error
    // or exception is not enough.
    EXPECT_EQ(logs.Count(Engine::LogType::Error) + logs.Count(Engine::LogType::Exception), 0);
}

// Resolve takes an empty string as success, so an error lookup that returned one would hide a
// failure. Error must therefore give some text even without a table, for an unknown id and for an
// empty id.
TEST(MenuStrings, AMissingErrorNeverReadsAsSuccess) {
    Table strings;
    for (const ILocalisationTable* table : {static_cast<const ILocalisationTable*>(nullptr),
                                            static_cast<const ILocalisationTable*>(&strings)}) {
        MenuStrings::SetTable(table);
        EXPECT_EQ(MenuStrings::Error("Error_NoSuchThing"), "Something went wrong.");
        EXPECT_EQ(MenuStrings::Error(""), "Something went wrong.");
    }
    // The loop ends with the strings table installed, so this lookup finds its entry. The {0}
    // stays as it is: Error does not fill in parameters.
    EXPECT_EQ(MenuStrings::Error("Error_Tickets"), "Only {0} tickets left");
    // Added after SetTable and still found, so the table is read at lookup time. This entry takes
    // the place of the built-in fallback text.
    strings.Strings["Error_Generic"] = "The server did not answer.";
    EXPECT_EQ(MenuStrings::Error("Error_NoSuchThing"), "The server did not answer.");
    // The table is a local of this test, so the global pointer must be cleared before it goes out
    // of scope.
    MenuStrings::SetTable(nullptr);
}

} // namespace
} // namespace Tandor
