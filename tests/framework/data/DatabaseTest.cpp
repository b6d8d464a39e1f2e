/*
 * Follows a Wallet database through refresh, write, reset and function calls, with bindings whose
 * fetches stay open until the test answers them. A refresh starts fetches on the named bindings,
 * gathers the values they add and applies them to the copy once the last answer is in, when
 * subscribers and callbacks hear of it. The template and its copies share the same two bindings,
 * so a fetch can outlive the copy that asked for it. Values are applied only on the main thread.
 */
#include "DataFixtures.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/scene/Instantiate.h"

#include <thread>

using namespace DataTests;
using Engine::LogType;
using Vantle::DatabaseBindingRefreshPolicy;
using Vantle::RequestValue;

namespace {

class Recorder final : public Vantle::IDatabaseSubscriber {
public:
    std::vector<std::vector<std::string>> Seen;
    void OnDatabaseRefresh(Vantle::Database& database) override {
        Seen.push_back(database.LastAppliedBindings);
    }
};

class DatabaseTest : public DataTest {
protected:
    DatabaseTest() {
        // Interval data goes stale with age, while Manual data stays valid until its database is
        // destroyed; having one of each lets a test see both at once.
        Coins.Configure("Coins", DatabaseBindingRefreshPolicy::Interval);
        Titles.Configure("Titles", DatabaseBindingRefreshPolicy::Manual);
        Template.Configure("Wallet", {&Coins, &Titles});
        Template.OnEnable();
        Copy = Engine::Instantiate(Template);
    }
    ~DatabaseTest() override {
        // The copy goes before the template, and both before the bindings they point to. Some
        // tests destroy Copy themselves, so this can be the second call for the same object.
        Engine::Object::DestroyImmediate(Copy.get());
        Engine::Object::DestroyImmediate(&Template);
    }

    FakeBinding Coins, Titles;
    Wallet Template;
    std::unique_ptr<Wallet> Copy;
};

} // namespace

TEST_F(DatabaseTest, RefreshAppliesEveryAnswerOnceAllFetchesAreIn) {
    Recorder recorder;
    Copy->Subscribe(&recorder);
    // Subscribing twice must still give one notification, which the size of Seen shows below.
    Copy->Subscribe(&recorder);
    std::vector<bool> answers;
    Copy->Refresh(std::vector<std::string>{"Coins", "Missing", "Titles"},
                  [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(Logs.Count(LogType::Error, "No matching database binding for Missing"), 1);

    Coins.Answer(true, {{"Coins", RequestValue::Of(40)}, {"Medals", RequestValue::Json("[1, 2]")}});
    EXPECT_TRUE(answers.empty()) << "nothing is applied before the last answer";
    EXPECT_EQ(Copy->Coins, 0);
    Titles.Answer(false, {{"Title", RequestValue::Of(std::string("Rookie"))}});

    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(Copy->Coins, 40) << "a failed fetch still applies what was gathered";
    EXPECT_EQ(Copy->Title, "Rookie");
    EXPECT_EQ(Copy->Medals, (std::vector<int>{1, 2}));
    EXPECT_EQ(Copy->Refreshed, 1);
    ASSERT_EQ(recorder.Seen.size(), 1u);
    // The names are listed as asked for, including the one no binding matched.
    EXPECT_EQ(recorder.Seen[0], (std::vector<std::string>{"Coins", "Missing", "Titles"}));
    EXPECT_TRUE(Coins.IsValid());
    EXPECT_FALSE(Titles.IsValid());
}

TEST_F(DatabaseTest, RefreshWithNothingToFetchAnswersFalseAtOnce) {
    Wallet empty;
    empty.OnEnable();
    std::vector<bool> answers;
    empty.Refresh(std::nullopt, [&](bool ok) { answers.push_back(ok); });
    Copy->Refresh(std::vector<std::string>{"Nope"}, [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_EQ(Copy->Refreshed, 0);
    // With no bindings there is nothing that can be stale, so the empty database counts as valid
    // even though its refresh answered false.
    EXPECT_TRUE(empty.IsValid());
}

TEST_F(DatabaseTest, ABindingAnsweringInsideTheCallIsAnsweredOnce) {
    int answers = 0;
    // Coins completes a fetch of its own before the refresh, and the refresh callback must still
    // run exactly once after both bindings answer.
    Coins.Fetch({});
    Coins.Answer(true);
    Copy->Refresh(std::nullopt, [&](bool) { ++answers; });
    Titles.Answer(true);
    Coins.Answer(true);
    EXPECT_EQ(answers, 1);
}

TEST_F(DatabaseTest, ConcurrentRefreshesShareOneFetch) {
    Recorder recorder;
    Copy->Subscribe(&recorder);
    std::vector<int> answered;
    Copy->Refresh(std::vector<std::string>{"Coins"}, [&](bool) { answered.push_back(1); });
    Copy->Refresh(std::vector<std::string>{"Coins"}, [&](bool) { answered.push_back(2); });
    // The second refresh joins the fetch already under way, but each refresh still notifies on its
    // own, hence two entries in Seen and callbacks in the order asked.
    EXPECT_EQ(Coins.Fetches, 1);
    Coins.Answer(true, {{"Coins", RequestValue::Of(5)}});
    EXPECT_EQ(answered, (std::vector<int>{1, 2}));
    EXPECT_EQ(Copy->Coins, 5);
    EXPECT_EQ(recorder.Seen.size(), 2u);
}

TEST_F(DatabaseTest, ARefreshAskedFromACompletionIsFetchedAndAnswered) {
    bool second = false;
    // The inner refresh starts while the first is still delivering its result; joining the
    // finished fetch would leave it waiting for an answer that never comes.
    Copy->Refresh(std::vector<std::string>{"Coins"}, [&](bool) {
        Copy->Refresh(std::vector<std::string>{"Coins"}, [&](bool ok) { second = ok; });
    });
    Coins.Answer(true);
    ASSERT_EQ(Coins.Pending.size(), 1u) << "the second refresh starts a fetch of its own";
    EXPECT_TRUE(Coins.Refreshing());
    Coins.Answer(true);
    EXPECT_TRUE(second);
}

TEST_F(DatabaseTest, AnAnswerArrivingAfterAResetReachesNobody) {
    bool answered = false;
    Copy->Refresh(std::vector<std::string>{"Coins"}, [&](bool) { answered = true; });
    // Destroying the database resets its binding, but the fetch already sent stays in the fake's
    // queue and its answer still arrives.
    Engine::Object::DestroyImmediate(Copy.get()); // log-out
    EXPECT_FALSE(Coins.Refreshing());

    // The next player's copy fetches while the old answer is still on its way.
    auto next = Engine::Instantiate(Template);
    next->Refresh(std::vector<std::string>{"Coins"}, {});
    Coins.Answer(true, {{"Coins", RequestValue::Of(999)}}); // the first player's answer
    EXPECT_FALSE(answered);
    // Answers are taken oldest first: 999 belongs to the dropped fetch and is ignored without an
    // error, and the new fetch stays open until 7 arrives.
    EXPECT_TRUE(Coins.Refreshing());
    Coins.Answer(true, {{"Coins", RequestValue::Of(7)}});
    EXPECT_EQ(next->Coins, 7);
    EXPECT_EQ(Logs.Count(LogType::Error), 0);
    Engine::Object::DestroyImmediate(next.get());
}

TEST_F(DatabaseTest, RequestDataOutsideAFetchOrTwiceIsLogged) {
    Coins.Add("Coins", RequestValue::Of(1));
    EXPECT_EQ(Logs.Count(LogType::Error, "Attempting to apply request data but no active request."), 1);
    Copy->Refresh(std::vector<std::string>{"Coins"}, {});
    Coins.Add("Coins", RequestValue::Of(1));
    // The first value added for a field wins, so Coins ends at 1 and the 2 is only logged.
    Coins.Add("Coins", RequestValue::Of(2));
    EXPECT_EQ(Logs.Count(LogType::Error, "Unapplied data for Coins already exists."), 1);
    Coins.Add("Title", RequestValue::Of(3)); // a value of the wrong type is refused when applied
    Coins.Answer(true);
    EXPECT_EQ(Copy->Coins, 1);
    EXPECT_EQ(Copy->Title, "");
    EXPECT_EQ(Logs.Count(LogType::Exception), 1);
}

TEST_F(DatabaseTest, BindingsFillOnlyTheDatabasesOwnFields) {
    EXPECT_NE(Coins.Field("Coins"), nullptr);
    EXPECT_EQ(Coins.Field("Name"), nullptr);
}

TEST_F(DatabaseTest, FreshnessFollowsTheDeviceClock) {
    Copy->Refresh(std::nullopt, {});
    Coins.Answer(true);
    Titles.Answer(true);
    EXPECT_TRUE(Copy->IsValid());
    Clock.Advance(299.9);
    EXPECT_TRUE(Coins.IsValid());
    Clock.Advance(0.1);
    EXPECT_FALSE(Coins.IsValid()) << "strict: exactly 300 s old is stale";
    Clock.Advance(1e6);
    EXPECT_TRUE(Titles.IsValid()) << "a manual binding stays valid until its database goes";
    // One stale binding is enough to make the whole database invalid: Coins has expired while
    // Titles has not.
    EXPECT_FALSE(Copy->IsValid());
    Engine::Object::DestroyImmediate(Copy.get());
    EXPECT_FALSE(Titles.IsValid());
}

TEST_F(DatabaseTest, WritesGoOnlyThroughValidBindings) {
    std::vector<bool> answers;
    // A refused write still calls back with false, and neither binding sees it: the final total of
    // 2 comes from the later write alone.
    Copy->Write(std::vector<std::string>{"Coins"}, [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(Logs.Count(LogType::Error, "Attempting to write database binding before valid."), 1);
    Copy->Refresh(std::nullopt, {});
    Coins.Answer(true);
    Titles.Answer(true);
    Copy->Write(std::nullopt, [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(Coins.Writes + Titles.Writes, 2);
}

TEST_F(DatabaseTest, FunctionsRunThroughTheConnection) {
    struct Result {
        int Rank = 0;
        static void Describe(Engine::FieldTable<Result>& fields) { fields.Add("Rank", &Result::Rank); }
    };
    std::optional<Result> got;
    // Starts true so that false proves the callback ran; got is empty from the start and can't
    // show that.
    bool noConnection = true;
    Copy->Run<Result>("Rank", R"({"Rank": 4})", [&](std::optional<Result> r) { got = r; });
    Copy->Run("Ping", "{}", [&](bool ok) { noConnection = ok; });
    EXPECT_FALSE(got.has_value()) << "no connection: no result";
    EXPECT_FALSE(noConnection);

    FakeConnection connection;
    std::optional<Result> bad;
    connection.Run<Result>("Rank", R"({"Rank": 4})", [&](std::optional<Result> r) { got = r; });
    // Text in an int field makes the whole result empty instead of leaving Rank at its default 0.
    connection.Run<Result>("Rank", R"({"Rank": "high"})", [&](std::optional<Result> r) { bad = r; });
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->Rank, 4);
    EXPECT_FALSE(bad.has_value());
}

TEST_F(DatabaseTest, AnswersDecodedOnAnotherThreadArriveOnTheMainThread) {
    bool answered = false;
    Copy->Refresh(std::vector<std::string>{"Coins"}, [&](bool ok) { answered = ok; });
    std::thread decoder([&] { Coins.Answer(true, {{"Coins", RequestValue::Of(12)}}); });
    // Joining first means the answer has been handed in before the checks, so they show a queued
    // answer and not a slow thread.
    decoder.join();
    EXPECT_FALSE(answered) << "nothing is touched off the main thread";
    EXPECT_EQ(Copy->Coins, 0);
    Engine::MainThreadQueue::Main().Drain();
    EXPECT_TRUE(answered);
    EXPECT_EQ(Copy->Coins, 12);
}
