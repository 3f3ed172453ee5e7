/*
 * Checks the sound catalogue at three levels: small groups built in code, JSON text, and the
 * catalogue shipped with the game. Lookups by id go through an index that DoInit builds, so they
 * find nothing before it, whereas validation and the id list read the groups directly. Faults are
 * treated in two ways: a malformed catalogue fails to load, but a clip that cannot be read leaves
 * its entry in place without a clip and is logged.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/AudioDatabase.h"
#include "audio/AudioIDs.h"
#include "platform/core/Log.h"
#include "platform/media/AudioClip.h"

namespace {

using namespace Tovrik::AudioManager;
using Entry = AudioDatabase::Entry;
using Group = AudioDatabase::Group;

Platform::AudioClipPtr Clip(const std::string& name) { return Platform::AudioClip::Create(name, 1.0); }

// Each call makes a new object, so two entries with the same name and id can still be told apart
// by their pointers, which the index test relies on.
Entry MakeEntry(const std::string& name, const std::string& id, bool withClip = true) {
    return std::make_shared<const AudioClipSettings>(name, id, withClip ? Clip(id) : nullptr);
}

Group MakeGroup(const std::string& name, std::vector<Entry> entries) {
    return std::make_shared<const AudioDatabaseByGroup>(name, std::move(entries));
}

TEST(AudioDatabaseByGroup, TheCombinedIdIsTheGroupNameInCapitalsThenTheEntryNameAsTyped) {
    AudioDatabaseByGroup group("GamePlay_General", {});
    // Only the group's part is put in capitals; the entry's name follows an underscore with its
    // letter case kept.
    EXPECT_EQ(group.GetCombinedID(AudioClipSettings("KeyTap", "", nullptr)), "GAMEPLAY_GENERAL_KeyTap");
    EXPECT_EQ(AudioDatabaseByGroup("homeScene_music", {}).GetCombinedID(AudioClipSettings("1", "", nullptr)),
              "HOMESCENE_MUSIC_1");
}

TEST(AudioDatabase, TheIndexFindsTheFirstEntryOfAnIdExactlyAndOnlyAfterDoInit) {
    const Entry first = MakeEntry("Tap", "GENERAL_Tap");
    const Entry later = MakeEntry("Tap", "GENERAL_Tap");
    const Entry silent = MakeEntry("Open", "GENERAL_Open", false);
    const Entry twinA = MakeEntry("A", "TWIN_A");
    const Entry twinB = MakeEntry("B", "TWIN_B");
    // Two collisions are set up: one id in the groups at positions 0 and 2, and one group name at
    // positions 1 and 3.
    AudioDatabase database({MakeGroup("General", {first, silent}), MakeGroup("Twin", {twinA}),
                            MakeGroup("Other", {later}), MakeGroup("Twin", {twinB})});

    EXPECT_EQ(database.GetAudioClipSettings("GENERAL_Tap"), nullptr) << "before DoInit";
    EXPECT_FALSE(database.isInitialized());
    // The id list reads the groups themselves, so it needs no index.
    EXPECT_EQ(database.GetAllIDs(), (std::set<std::string>{"GENERAL_Tap", "GENERAL_Open", "TWIN_A", "TWIN_B"}));

    database.DoInit();
    // A second call must be harmless: the lookups below still have to give the first entry of each
    // id.
    database.DoInit();
    EXPECT_TRUE(database.isInitialized());
    EXPECT_EQ(database.GetAudioClipSettings("GENERAL_Tap"), first) << "the group listed first wins";
    EXPECT_EQ(database.GetAudioClipSettings("GENERAL_Open"), silent) << "an entry without clip is indexed";
    EXPECT_EQ(database.GetAudioClipSettings("TWIN_A"), twinA) << "both groups of one name are indexed";
    EXPECT_EQ(database.GetAudioClipSettings("TWIN_B"), twinB);
    EXPECT_EQ(database.GetAudioClipSettings("general_tap"), nullptr) << "ids compare with their letter case";
    EXPECT_EQ(database.GetAudioClipSettings("NO_SUCH_SOUND"), nullptr);
    // The result is checked by position because the name Twin fits two groups; TWIN_B is in the
    // later one, at position 3.
    EXPECT_EQ(database.FindGroupHolding("TWIN_B"), database.audioDatabaseByGroups()[3]);
    // The group at position 2 holds this id as well, so the group search must prefer the earlier
    // group, just as the index does.
    EXPECT_EQ(database.FindGroupHolding("GENERAL_Tap"), database.audioDatabaseByGroups()[0]);
    EXPECT_EQ(database.FindGroupHolding("NO_SUCH_SOUND"), nullptr);
}

TEST(AudioDatabase, ValidationStopsAtTheFirstFaultWithTheIdsAcceptedSoFar) {
    const Group general = MakeGroup("General", {MakeEntry("Tap", "GENERAL_Tap"), MakeEntry("Open", "GENERAL_Open")});
    struct Case {
        const char* what;
        std::vector<Group> groups;
        bool valid;
        AudioDatabase::GroupIDs ids;
    };
    // The ids expected when a later group is at fault: a group accepted before the fault stays in
    // the result.
    const AudioDatabase::GroupIDs generalIds{{"General", {"GENERAL_Tap", "GENERAL_Open"}}};
    // Group names clash even when only their letter case differs, since combined ids put them in
    // capitals. A fault inside a group keeps the ids accepted before it, so BOARD_Lock remains
    // when BOARD_Gate has no clip. If the first entry is already bad, the group does not appear in
    // the result at all.
    const std::vector<Case> cases = {
        {"no groups", {}, false, {}},
        {"a name twice in other letters", {general, MakeGroup("GENERAL", {MakeEntry("X", "GENERAL_X")})}, false,
         generalIds},
        {"a missing group", {general, nullptr}, false, generalIds},
        {"a group without name", {MakeGroup("", {MakeEntry("X", "_X")})}, false, {}},
        {"an entry without clip",
         {MakeGroup("Board", {MakeEntry("Lock", "BOARD_Lock"), MakeEntry("Gate", "BOARD_Gate", false)})}, false,
         {{"Board", {"BOARD_Lock"}}}},
        {"an entry without id", {MakeGroup("Board", {MakeEntry("Lock", "")})}, false, {}},
        {"a missing entry", {MakeGroup("Board", {nullptr})}, false, {}},
        {"a good catalogue", {general, MakeGroup("Board", {MakeEntry("Lock", "BOARD_Lock")})}, true,
         {{"General", {"GENERAL_Tap", "GENERAL_Open"}}, {"Board", {"BOARD_Lock"}}}},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, made before validation runs, keeps the success line of
        // one case from answering for another.
        Platform::LogCapture log;
        AudioDatabase database(c.groups, "Catalogue");
        auto [valid, ids] = database.DoValidateDatabase();
        EXPECT_EQ(valid, c.valid) << c.what;
        EXPECT_EQ(ids, c.ids) << c.what;
        // The success line must appear for a valid catalogue and must be absent for a faulty one,
        // so this one comparison covers both.
        EXPECT_EQ(log.Contains("[Catalogue]|ValidateDatabase|COMPLETED|LOOK GOOD"), c.valid) << c.what;
    }
}

TEST(AudioDatabase, TheShippedCatalogueIsValidAndHoldsEverySoundTheGamePlays) {
    auto loaded = AudioDatabase::Load();
    ASSERT_TRUE(loaded.ok) << loaded.message;
    AudioDatabase& database = *loaded.value;
    // Validation comes before DoInit here, as it needs no index; the lookups in the loop below do.
    EXPECT_TRUE(database.DoValidateDatabase().first);
    database.DoInit();
    for (const char* id : AudioIDs::All) {
        Entry entry = database.GetAudioClipSettings(id);
        ASSERT_NE(entry, nullptr) << id;
        ASSERT_NE(entry->audioClip(), nullptr) << id;
        EXPECT_TRUE(entry->audioClip()->HasSamples()) << id;
        // Music is recognised by the capitals in its id, as in HOMESCENE_MUSIC_1, and may last
        // from 2 to 30 seconds. Other sounds must last from 0.05 to 3, which catches a clip that
        // is nearly empty or far too long.
        const bool music = std::string(id).find("MUSIC") != std::string::npos;
        EXPECT_GE(entry->audioClip()->Length(), music ? 2.0 : 0.05) << id;
        EXPECT_LE(entry->audioClip()->Length(), music ? 30.0 : 3.0) << id;
    }
    // The loop found every listed id in the catalogue. Equal counts then show that the catalogue
    // has no id missing from the list, as long as the list repeats none.
    EXPECT_EQ(database.GetAllIDs().size(), AudioIDs::All.size());
    // The ids were written by the authoring script; they must still be the combined ids.
    for (const Group& group : database.audioDatabaseByGroups()) {
        // An entry's id is stored, not worked out on loading, so renaming a group or an entry
        // without updating the id fails here.
        for (const Entry& entry : group->audioClipSettings()) {
            EXPECT_EQ(entry->ID(), group->GetCombinedID(*entry));
        }
    }
}

TEST(AudioDatabase, ABrokenCatalogueFailsByNameAndAnUnreadableClipLeavesItsEntrySilent) {
    Platform::LogCapture log;
    struct Bad {
        const char* text;
        const char* fault;
    };
    // One text is not JSON at all; the other is, but has a number where the group's name should
    // be. Both messages must give the source name passed in, and the second must also name the
    // field.
    for (const Bad& bad : {Bad{"not json", "not a JSON object"},
                           Bad{R"({"_audioDatabaseByGroups": [{"_groupName": 5}]})", "_groupName"}}) {
        auto loaded = AudioDatabase::FromText(bad.text, "broken.json");
        EXPECT_FALSE(loaded.ok) << bad.text;
        EXPECT_NE(loaded.message.find("broken.json"), std::string::npos) << loaded.message;
        EXPECT_NE(loaded.message.find(bad.fault), std::string::npos) << loaded.message;
    }

    // One readable clip stands beside three that fail in different ways: no such file, a path that
    // leads out of the folder, and a file that exists but is not a WAV. Loading must still succeed
    // as a whole.
    auto loaded = AudioDatabase::FromText(R"({"_audioDatabaseByGroups": [{"_groupName": "General",
        "_audioClipSettings": [
            {"_audioName": "Tap", "_ID": "GENERAL_Tap", "_audioClip": "audio/GENERAL_Tap.wav"},
            {"_audioName": "Gone", "_ID": "GENERAL_Gone", "_audioClip": "audio/NO_SUCH_FILE.wav"},
            {"_audioName": "Out", "_ID": "GENERAL_Out", "_audioClip": "../outside.wav"},
            {"_audioName": "Text", "_ID": "GENERAL_Text", "_audioClip": "audio/audiodatabase.json"}]}]})",
                                          "test.json");
    ASSERT_TRUE(loaded.ok) << loaded.message;
    AudioDatabase& database = *loaded.value;
    database.DoInit();
    ASSERT_NE(database.GetAudioClipSettings("GENERAL_Tap"), nullptr);
    EXPECT_NE(database.GetAudioClipSettings("GENERAL_Tap")->audioClip(), nullptr);
    for (const char* id : {"GENERAL_Gone", "GENERAL_Out", "GENERAL_Text"}) {
        // Silent entries must still be found by id, so a caller has to check the clip as well as
        // the entry.
        ASSERT_NE(database.GetAudioClipSettings(id), nullptr) << id;
        EXPECT_EQ(database.GetAudioClipSettings(id)->audioClip(), nullptr) << id;
    }
    EXPECT_TRUE(log.Contains("GENERAL_Gone plays nothing, its clip audio/NO_SUCH_FILE.wav cannot be read"));
    EXPECT_TRUE(log.Contains("GENERAL_Out plays nothing, its clip ../outside.wav cannot be read"));
    // The reason after the colon is the decoder's own fault text, so rewording it there breaks
    // this check too.
    EXPECT_TRUE(log.Contains("its clip audio/audiodatabase.json cannot be read: not a RIFF/WAVE file"));
}

} // namespace
