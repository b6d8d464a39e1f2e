/*
 * Exercises DataManager with two serializables and two databases put into its store lists by hand.
 * Initialize checks the stores, CreateInstances makes the working copies that lookups return,
 * Update drives the periodic refresh and DestroyInstances ends the copies. The fixture's own
 * objects serve as templates, but its bindings are shared with the copies, so a test can count and
 * answer fetches on them directly.
 */
#include "DataFixtures.h"

#include "engine/core/Files.h"
#include "framework/data/DataManager.h"
#include "framework/data/LocalJsonSerializer.h"

using namespace DataTests;
using Engine::LogType;
using Vantle::DatabaseBindingRefreshPolicy;

namespace {

class DataManagerTest : public DataTest {
protected:
    DataManagerTest() {
        Interval.Configure("Interval", DatabaseBindingRefreshPolicy::Interval);
        Manual.Configure("Manual", DatabaseBindingRefreshPolicy::Manual);
        Player.Configure("PlayerWallet", {&Interval, &Manual});
        // Called by hand, once Configure has given the wallet its name and bindings.
        Player.OnEnable();
        Other.Configure("Other", {});
        Other.OnEnable();
        Local.Configure("Local");
        // Differs from Local in its load policy, which makes it load when its working copy is
        // created.
        Automatic.Configure("Automatic", -1, Vantle::SerializableAccessMode::ReadWrite,
                            Vantle::SerializableLoadPolicy::Automatic);

        Manager._serializables.resize(2);
        Manager._serializables[0]._serializer = &Json;
        Manager._serializables[0]._serializable = &Local;
        Manager._serializables[1]._serializer = &Json;
        Manager._serializables[1]._serializable = &Automatic;
        Manager._databases.resize(2);
        Manager._databases[0]._database = &Player;
        Manager._databases[1]._database = &Other;
    }
    // Ends the working copies while the serializer and the bindings they use still exist. A test
    // may already have done this, so a second call has to be harmless.
    ~DataManagerTest() override { Manager.DestroyInstances(); }

    Vantle::LocalJsonSerializer Json;
    FakeBinding Interval, Manual;
    Wallet Player;
    OtherWallet Other;
    Settings Local;
    Progress Automatic;
    // Declared last and so destroyed first, before the objects its stores point to.
    Vantle::DataManager Manager;
};

} // namespace

TEST_F(DataManagerTest, WorkingCopiesAreFoundByKeyAndExactType) {
    // Has to exist before CreateInstances, which is when the automatic object reads the file named
    // after its key.
    Engine::Files::WriteText(Folder / "Automatic.json", R"({"Laps": 11})");
    Manager.Initialize();
    EXPECT_EQ(Manager.GetSerializable("Local"), nullptr) << "no working copy yet";
    Manager.CreateInstances();

    Vantle::Serializable* local = Manager.GetSerializable("Local");
    ASSERT_NE(local, nullptr);
    EXPECT_NE(local, &Local);
    EXPECT_EQ(Manager.GetDatabase("Local"), nullptr) << "the key belongs to the other kind";
    // Progress derives from Settings, so a match that accepted derived types could return the
    // wrong copy; the same goes for the two wallets below.
    EXPECT_EQ(Manager.GetSerializable<Settings>(), local);
    EXPECT_EQ(Manager.GetDatabase<Wallet>(), Manager.GetDatabase("PlayerWallet"));
    EXPECT_EQ(Manager.GetDatabase<OtherWallet>(), Manager.GetDatabase("Other"));
    EXPECT_EQ(static_cast<Progress*>(Manager.GetSerializable("Automatic"))->Laps, 11) << "loaded at once";
    EXPECT_EQ(static_cast<Settings*>(local)->Laps, 3) << "a manual object keeps the template's values";
    EXPECT_EQ(local->Serializer.TryGet(), &Json);

    Manager.DestroyInstances();
    EXPECT_EQ(Manager.GetDatabase<Wallet>(), nullptr);
}

TEST_F(DataManagerTest, InvalidAndDuplicateStoresAreLeftOut) {
    // Slots 0 and 1 keep the fixture's valid stores. Slot 2 lacks a serializer, and slot 3 is
    // complete but repeats the key of slot 0.
    Manager._serializables.resize(4);
    Manager._serializables[2]._serializable = &Local; // no serializer
    Manager._serializables[3]._serializer = &Json;
    Manager._serializables[3]._serializable = &Local;
    Wallet clash;
    clash.Configure("Local", {});
    Manager.AddDatabase(&clash);
    // An empty slot, which accounts for the invalid database message.
    Manager._databases.emplace_back();
    Manager.Initialize();
    EXPECT_EQ(Logs.Count(LogType::Error, "Invalid Serializable DataStore"), 1);
    EXPECT_EQ(Logs.Count(LogType::Error, "Duplicate serializable exists for key Local."), 1);
    EXPECT_EQ(Logs.Count(LogType::Error, "Invalid Database DataStore"), 1);
    // Serializables and databases share one set of keys, so a database cannot take a name that a
    // serializable holds.
    Manager.AddDatabase(&clash);
    EXPECT_EQ(Logs.Count(LogType::Error, "Duplicate database exists for key Local."), 1);
    Manager.CreateInstances();
    EXPECT_NE(Manager.GetSerializable("Local"), nullptr) << "the first store keeps working";
}

TEST_F(DataManagerTest, StoresTickOncePerSecondAndRefreshOnlyDueIntervalBindings) {
    Manager.Initialize();
    Manager.CreateInstances();
    // Three frames add up to 0.9 s, short of the one second a tick needs.
    for (int frame = 1; frame <= 3; ++frame)
        Manager.Update(0.3f);
    EXPECT_EQ(Interval.Fetches, 0);
    Manager.Update(0.3f); // 1.2 s: tick; the counter restarts from 0, not 0.2
    EXPECT_EQ(Interval.Fetches, 1);
    EXPECT_EQ(Manual.Fetches, 0) << "manual bindings are never refreshed by the store";

    // Another 1.2 s brings one more tick, but the first fetch is still waiting for its answer.
    for (int frame = 0; frame < 4; ++frame)
        Manager.Update(0.3f);
    EXPECT_EQ(Interval.Fetches, 1) << "a fetching binding is not asked again";
    Interval.Answer(true);
    for (int frame = 0; frame < 4; ++frame)
        Manager.Update(0.3f);
    EXPECT_EQ(Interval.Fetches, 1) << "a valid binding is not due";

    // Makes the binding due, as 300 s is its default interval. The clock does not drive the tick,
    // which counts the time passed to Update.
    Clock.Advance(300);
    // Had the leftover 0.2 s been kept, this would reach 1.1 s and tick.
    Manager.Update(0.9f);
    EXPECT_EQ(Interval.Fetches, 1) << "0.2 s were dropped at the last tick";
    // 0.9 + 0.1 reaches the full second, which is enough for a tick.
    Manager.Update(0.1f);
    EXPECT_EQ(Interval.Fetches, 2);
}

TEST_F(DataManagerTest, DestroyingThePlayerScopeInvalidatesItsBindings) {
    Manager.Initialize();
    Manager.CreateInstances();
    // A direct refresh fetches the manual binding as well, so both have a fetch to answer.
    Manager.GetDatabase("PlayerWallet")->Refresh(std::nullopt, {});
    Interval.Answer(true);
    Manual.Answer(true);
    EXPECT_TRUE(Manager.GetDatabase("PlayerWallet")->IsValid());
    Manager.DestroyInstances();
    // The copy used these same binding objects, so its end shows here.
    EXPECT_FALSE(Interval.IsValid());
    EXPECT_FALSE(Manual.IsValid());
}
