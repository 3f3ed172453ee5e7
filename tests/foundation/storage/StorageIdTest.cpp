/*
 * Checks how a download address becomes the id under which the loader finds its cached and shipped
 * copies. An id joins a prefix, the last path segment after cleaning, and the number in the "v"
 * parameter. DecodeQueryParameters shows the segment and parameters before that cleaning. A
 * changed id would make existing copies impossible to find, so the expected texts are spelled out
 * in full.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/storage/StorageReactive.h"

namespace {

using Kirra3::ContentLoader::StorageReactive;

struct IdCase {
    const char* url;
    const char* prefix;
    const char* id;
};

TEST(StorageIdTest, NamesComeFromTheLastSegmentAndTheVersionParameter) {
    // The version must be one whole number that fits, otherwise it is 0: "abc", 99999999999 and
    // "4=5" fail, and a repeated "v" is joined to "1,2", which is no number either. A plus sign is
    // dropped and a minus sign kept. After "#" a question mark belongs to the fragment, so its "v"
    // is not seen. The segment is cut out before percent-decoding: "a%2Fb%2F..%2Fc.json" stays one
    // segment, and the decoded slashes are then stripped, which leaves "ab..c.json".
    const std::vector<IdCase> cases = {
        {"https://cdn.test/levels/level1.json?v=3", "default", "storages/default/level1.json_v3"},
        {"https://cdn.test/levels/level1.json", "default", "storages/default/level1.json_v0"},
        {"https://cdn.test/levels/level1.json?v=abc", "default", "storages/default/level1.json_v0"},
        {"https://cdn.test/levels/level1.json?v=+7", "default", "storages/default/level1.json_v7"},
        {"https://cdn.test/levels/level1.json?v=-2", "default", "storages/default/level1.json_v-2"},
        {"https://cdn.test/levels/level1.json?v=99999999999", "default", "storages/default/level1.json_v0"},
        {"https://cdn.test/levels/level1.json?v=1&v=2", "default", "storages/default/level1.json_v0"},
        {"https://cdn.test/levels/level1.json?v=4=5", "default", "storages/default/level1.json_v0"},
        // Separators: "&" and ";", empty pieces and keys dropped.
        {"https://cdn.test/t.tsv?a=1;v=5", "configs", "storages/configs/t.tsv_v5"},
        {"https://cdn.test/t.tsv?&&=3&v=2&", "configs", "storages/configs/t.tsv_v2"},
        {"https://cdn.test/t.tsv#part?v=2", "configs", "storages/configs/t.tsv_v0"},
        // Characters outside letters, digits, "_", ".", "-" and white space are stripped; a
        // percent-encoded space is a real space and stays.
        {"https://cdn.test/a/lev%20el(1)!.json?v=2", "default", "storages/default/lev el1.json_v2"},
        {"https://cdn.test/caf%C3%A9~menu.txt", "default", "storages/default/cafmenu.txt_v0"},
        {"https://cdn.test/a%2Fb%2F..%2Fc.json", "default", "storages/default/ab..c.json_v0"},
        {"https://cdn.test/dir/?v=1", "default", "storages/default/dir_v1"},
        {"https://cdn.test", "default", "storages/default/_v0"},
        {"https://cdn.test?v=9", "default", "storages/default/_v9"},
        {"HTTPS://user@cdn.test:8443/Sheet_01.tsv?output=tsv&v=12", "configs", "storages/configs/Sheet_01.tsv_v12"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.url);
        auto id = StorageReactive::GetStorageId(entry.prefix, entry.url);
        ASSERT_TRUE(id.ok) << id.message;
        EXPECT_EQ(id.value, entry.id);
    }
}

TEST(StorageIdTest, BlankRelativeAndMalformedAddressesGiveNoId) {
    // Covers blank text, addresses without a scheme or host, a single slash, raw spaces, a port
    // that is not a number, an unclosed bracket and backslashes. Each must fail instead of giving
    // a guessed id.
    for (const char* url : {"", "   ", "levels/level1.json", "/levels/level1.json", "https:/cdn.test/a.json",
                            "https://", "https:///a.json", "ht tp://cdn.test/a", "https://cdn.test/a b.json",
                            "https://cdn.test:80a/a.json", "https://[::1/a.json", "://cdn.test/a.json",
                            "https:\\\\cdn.test\\a.json"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(StorageReactive::GetStorageId("default", url).ok);
    }
    // White space alone counts as empty and has its own message.
    EXPECT_EQ(StorageReactive::GetStorageId("default", " ").message, "URL is Empty");
}

TEST(StorageIdTest, QueryParametersKeepTheirTextAndJoinRepeatedKeys) {
    // The double ";" leaves an empty piece, which is dropped. "b=" and "c" both give an empty
    // value, and "d=x=y" is split at its first "=". The segment is percent-decoded but the values
    // are not, so "%41" stays as written.
    auto decoded = StorageReactive::DecodeQueryParameters("https://cdn.test/a%20b.json?a=1&b=&c&a=2;;d=x=y&e=%41");
    ASSERT_TRUE(decoded.ok) << decoded.message;
    EXPECT_EQ(decoded.value.lastSegment, "a b.json");
    const std::map<std::string, std::string> expected = {{"a", "1,2"}, {"b", ""}, {"c", ""}, {"d", "x=y"}, {"e", "%41"}};
    EXPECT_EQ(decoded.value.parameters, expected);
    EXPECT_TRUE(StorageReactive::DecodeQueryParameters("https://cdn.test/a.json").value.parameters.empty());
}

} // namespace
