/*
 * Runs damaged save files through the real serializers and checks that loading survives them. Each
 * file test saves a filled object, keeps the good bytes, then overwrites the file with a mutated
 * form on each case and loads it through a new copy. Afterwards the good bytes go back and must
 * restore the saved values, so damage met earlier cannot have left the serializer unusable. The
 * Base64 test needs no file: it mutates encoded text in memory and compares the throwing and
 * non-throwing decoders.
 */
#include "Mutation.h"

#include "framework/data/DataFixtures.h"

#include "engine/core/Base64.h"
#include "engine/core/Files.h"
#include "engine/core/Preferences.h"
#include "framework/data/LocalJsonSerializer.h"
#include "framework/data/LocalPrefsSerializer.h"
#include "framework/data/PlayFabJsonSerializer.h"

#include <fstream>

using namespace MutationTests;
using DataTests::Progress;

namespace {

class SavedStateMutation : public DataTests::DataTest {
protected:
    /// A working copy as a data store makes it. The preferences hold no lists, so they keep the
    /// plain settings.
    template <class T = Progress>
    std::unique_ptr<T> Copy(Vantle::Serializer& serializer, const std::string& name) {
        // The source only serves as a pattern: it is configured with the name, instantiated from,
        // and gone when this returns. Callers own just the copy.
        T source;
        source.Configure(name);
        std::unique_ptr<Vantle::Serializable> copy = Vantle::Serializable::Instantiate(&serializer, source);
        // Instantiate returns the base type, so ownership is released and taken up again as T. The
        // static cast is right because the copy was made from a T.
        return std::unique_ptr<T>(static_cast<T*>(copy.release()));
    }

    /// Saves a filled object with the real writer and returns the bytes of the file it made.
    template <class T = Progress>
    Bytes Save(Vantle::Serializer& serializer, const std::string& name, const std::filesystem::path& file) {
        auto saved = Copy<T>(serializer, name);
        // Loading comes before the assignments, so nothing read from an existing file can replace
        // the values set below.
        saved->Deserialize();
        saved->Player = "Ana \"Zoom\" Lee ✓";
        // 0.125 is a power of two and exact in binary, which lets ExpectRestored compare it with
        // EXPECT_EQ after a trip through text.
        saved->Volume = 0.125f;
        saved->Laps = -7;
        // Settings is saved through this template too and is not a Progress. The discarded branch
        // is not compiled for it, so it needs no Best member.
        if constexpr (std::is_same_v<T, Progress>)
            saved->Best = {{61.5f, "01_valley_first_steps"}, {75.25f, "16_highlands_grand_tour"}};
        saved->Serialize();
        return Engine::Files::ReadBytes(file).value();
    }

    // Truncating matters when the mutated bytes are shorter than the file, since an old tail would
    // otherwise remain. The stream is a temporary, so it is flushed and closed by the end of the
    // statement and the next read sees the whole content.
    static void Overwrite(const std::filesystem::path& file, const Bytes& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    /// The backend's form keeps only the fields of the object's own type, here the list.
    template <class T = Progress>
    void ExpectRestored(Vantle::Serializer& serializer, const std::string& name, bool ownFieldsOnly = false) {
        auto back = Copy<T>(serializer, name);
        back->Deserialize();
        if constexpr (std::is_same_v<T, Progress>) {
            // The size is asserted first because the next line indexes element 1.
            ASSERT_EQ(back->Best.size(), 2u);
            EXPECT_EQ(back->Best[1].Track, "16_highlands_grand_tour");
        }
        if (ownFieldsOnly) return;
        EXPECT_EQ(back->Player, "Ana \"Zoom\" Lee ✓");
        EXPECT_EQ(back->Volume, 0.125f);
        EXPECT_EQ(back->Laps, -7);
    }
};

} // namespace

TEST_F(SavedStateMutation, DamagedJsonFilesLeaveALoadableObject) {
    Vantle::LocalJsonSerializer local;
    Vantle::LocalJsonSerializer encoded;
    encoded._base64 = true;
    Vantle::PlayFabJsonSerializer backend;
    struct Form {
        const char* Label;
        Vantle::Serializer& Serializer;
        std::string Name;
        std::string File;
    };
    // Form holds references, so the three serializers declared above must outlive the loop. The
    // same serializer object is used for all the cases of a form.
    for (const Form& form :
         std::initializer_list<Form>{{"local json", local, "Local", "Local.json"},
                                     {"base64 json", encoded, "Coded", "Coded"},
                                     {"backend json", backend, "Backend", "Backend.json"}}) {
        SCOPED_TRACE(form.Label);
        const std::filesystem::path file = Folder / form.File;
        const Bytes original = Save(form.Serializer, form.Name, file);
        // The two plain JSON forms are mutated as text, the Base64 form as raw bytes.
        const bool text = std::string_view(form.Label) != "base64 json";
        RunCases(form.Label, Iterations(400), [&](Mutator& m) {
            if (text) {
                std::string mutated = m.MutateText(std::string(original.begin(), original.end()));
                Overwrite(file, Bytes(mutated.begin(), mutated.end()));
            } else {
                Overwrite(file, m.MutateBytes(original));
            }
            // A new copy for every case keeps values loaded from an earlier mutation out of this
            // one.
            auto loaded = Copy(form.Serializer, form.Name);
            loaded->Deserialize();
            // Whatever was read can be saved and read again.
            loaded->Serialize();
            Copy(form.Serializer, form.Name)->Deserialize();
        });
        Overwrite(file, original);
        // Comparing addresses picks out the backend form, for which only Best is checked.
        ExpectRestored(form.Serializer, form.Name, &form.Serializer == &backend);
    }
}

TEST_F(SavedStateMutation, DamagedPreferencesFilesOpenAsNoValues) {
    Vantle::LocalPrefsSerializer prefs;
    const std::filesystem::path file = Engine::Preferences::Shared().File();
    ASSERT_FALSE(file.empty());
    const Bytes original = Save<DataTests::Settings>(prefs, "Prefs", file);
    RunCases("preferences", Iterations(600), [&](Mutator& m) {
        std::string mutated = m.MutateText(std::string(original.begin(), original.end()));
        Overwrite(file, Bytes(mutated.begin(), mutated.end()));
        // The preferences are a shared object, so overwriting the file alone is not enough: it is
        // opened again to take up the damaged content before the copy loads.
        Engine::Preferences::Shared().Open(file);
        Copy<DataTests::Settings>(prefs, "Prefs")->Deserialize();
    });
    Overwrite(file, original);
    // The shared object still holds the last damaged case at this point. Without opening the
    // restored file, the final check would not be reading the original values.
    Engine::Preferences::Shared().Open(file);
    ExpectRestored<DataTests::Settings>(prefs, "Prefs");
}

TEST(Base64Mutation, DamagedTextIsRefusedOrDecodesToBytesThatEncodeBack) {
    // 700 is 3 × 233 + 1, so the encoding ends in an incomplete group. The factor 37 is odd, so
    // the bytes run through all 256 values before they repeat.
    Bytes payload(700);
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = std::uint8_t(i * 37 + 11);
    const std::string original = Engine::Base64::Encode(payload);
    RunCases("base64", Iterations(3000), [&](Mutator& m) {
        std::string text = m.MutateText(original);
        std::optional<Bytes> decoded = Engine::Base64::TryDecode(text);
        if (!decoded) {
            // Both decoders must agree on what is bad: where TryDecode gives nothing, Decode
            // throws.
            EXPECT_THROW(Engine::Base64::Decode(text), std::invalid_argument);
            return;
        }
        // The bytes are compared and not the text, because a mutated text that still decodes need
        // not be spelled the way Encode would spell it.
        EXPECT_EQ(Engine::Base64::TryDecode(Engine::Base64::Encode(*decoded)), decoded);
    });
    EXPECT_EQ(Engine::Base64::TryDecode(original), payload);
}
