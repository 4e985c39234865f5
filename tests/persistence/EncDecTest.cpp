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
        if (previous)
            ::setenv("PLORRIX_ENC_KEY", previous->c_str(), 1);
        else
            ::unsetenv("PLORRIX_ENC_KEY");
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
        const std::string plain =
            TestUtil::TestData(std::string("savedata/") + name + (std::string(name) == "UserData" ? ".json" : ".txt"));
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
    for (std::string text : {std::string(), std::string("a"), std::string(15, 'x'), std::string(16, 'y'),
                             std::string(1000, 'z'), std::string("\xEC\x95\x88\xEB\x85\x95 JSON {\"k\":1}")}) {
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
        "",                         // nothing stored
        "not base64 at all!",       // characters outside the alphabet
        "QUJD",                     // Base64 of 3 bytes: not whole blocks
        "QUJDRA",                   // missing padding
        "QU=JDRA=",                 // padding in the middle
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

// Encrypt and Decrypt agree on every byte string: what Encrypt takes comes
// back byte for byte, and what Decrypt would refuse (text that is not UTF-8)
// Encrypt refuses too, so no asset can be made that the game cannot read.
TEST(EncDec, EncryptAndDecryptAgreeOnEveryByteString)
{
    std::vector<std::string> inputs = {std::string("\xFF"),         std::string("ok\xC3"),
                                       std::string("\xED\xA0\x80"), std::string("\xC0\xAF"),
                                       std::string("a\0b", 3),      std::string("\xF4\x8F\xBF\xBF")};
    uint64_t state = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 2000; ++i) {
        std::string bytes(static_cast<size_t>(i % 40), '\0');
        for (char& c : bytes) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            // Mostly ASCII with some high bytes, so both kinds come up often.
            c = static_cast<char>((state >> 56) < 200 ? 0x20 + (state >> 33) % 90 : (state >> 40) & 0xFF);
        }
        inputs.push_back(std::move(bytes));
    }
    int refused = 0;
    for (const auto& bytes : inputs) {
        const bool utf8 = EncDec::FirstInvalidUtf8(bytes) == std::string::npos;
        if (!utf8) {
            EXPECT_THROW(EncDec::Encrypt(bytes), std::invalid_argument);
            ++refused;
            continue;
        }
        EXPECT_EQ(EncDec::Decrypt(EncDec::Encrypt(bytes)), bytes);
    }
    EXPECT_GT(refused, 100);
    EXPECT_EQ(EncDec::FirstInvalidUtf8(std::string("ab\xFF")), 2u);
}
