#include <gtest/gtest.h>

#include <cstdlib>

#include "Entities/UserData.h"
#include "PersistenceTestUtil.h"
#include "Utils/EncDec.h"
#include "Utils/JsonParser.h"

using namespace DrennGames;

namespace {
// The fixtures were made with the shipped key; pin it whatever the environment says.
class ShippedKey {
public:
    ShippedKey()
    {
        if (const char* old = std::getenv("PLORRIX_ENC_KEY")) previous = old;
        ::setenv("PLORRIX_ENC_KEY", "k83p5r0tv", 1);
    }
    ~ShippedKey()
    {
        if (previous) ::setenv("PLORRIX_ENC_KEY", previous->c_str(), 1);
        else ::unsetenv("PLORRIX_ENC_KEY");
    }

private:
    std::optional<std::string> previous;
};

std::string Trim(std::string s)
{
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}
} // namespace

TEST(EncDec, MatchesOpensslCommandLine)
{
    ShippedKey key;
    for (const char* name : {"UserData", "Utf8Text"}) {
        SCOPED_TRACE(name);
        const std::string plain = TestUtil::TestData(std::string("savedata/") + name + (std::string(name) == "UserData" ? ".json" : ".txt"));
        const std::string cipher = Trim(TestUtil::TestData(std::string("savedata/") + name + ".b64"));
        ASSERT_FALSE(plain.empty());
        EXPECT_EQ(EncDec::Decrypt(cipher), plain);
        EXPECT_EQ(EncDec::Encrypt(plain), cipher);
        EXPECT_EQ(EncDec::Decrypt2(cipher), plain);
        EXPECT_EQ(EncDec::Encrypt2(plain), cipher);
    }
    // The fixture is the exact written form of its record.
    const std::string plain = TestUtil::TestData("savedata/UserData.json");
    const auto user = JsonParser::FromJson<UserData>(plain);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->Season, 3);
    EXPECT_EQ(JsonParser::ToJson(*user), plain);
}

TEST(EncDec, RoundTripAndFixedIv)
{
    for (std::string text : {std::string(), std::string("a"), std::string(15, 'x'), std::string(16, 'y'), std::string(1000, 'z'),
                             std::string("\xEC\x95\x88\xEB\x85\x95 JSON {\"k\":1}")}) {
        const std::string once = EncDec::Encrypt(text);
        EXPECT_EQ(once, EncDec::Encrypt(text));
        EXPECT_EQ(once.size() % 4, 0u);
        EXPECT_EQ(EncDec::Decrypt(once), text);
    }
}

TEST(EncDec, GarbageGivesNoText)
{
    const std::string good = EncDec::Encrypt("{\"Score\":1}");
    std::string flipped = good;
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
    std::string lastBlockFlipped = good;
    lastBlockFlipped[good.size() - 4] = lastBlockFlipped[good.size() - 4] == 'A' ? 'B' : 'A';
    const char* cases[] = {
        "",                       // nothing stored
        "not base64 at all!",     // characters outside the alphabet
        "QUJD",                   // Base64 of 3 bytes: not whole blocks
        "QUJDRA",                 // missing padding
        "QU=JDRA=",               // padding in the middle
        "AAAAAAAAAAAAAAAAAAAAAA==", // one block of zeros: bad padding after decryption
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        EXPECT_EQ(EncDec::Decrypt(c), std::nullopt);
    }
    // A damaged ciphertext decrypts to nothing or, rarely, to text that is still UTF-8; never to raw bytes.
    for (const auto& damaged : {flipped, lastBlockFlipped}) {
        if (const auto text = EncDec::Decrypt(damaged)) {
            EXPECT_NE(*text, "{\"Score\":1}");
        }
    }
    EXPECT_EQ(EncDec::FromBase64(" QUJD\nRA== "), "ABCD");
    EXPECT_EQ(EncDec::ToBase64("ABCD"), "QUJDRA==");
}
