#include "engine/resources/ContentFolder.h"

#include "TempContentFolder.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The smallest data asset: its name and one required integer.
struct Sample {
    std::string name;
    int value = 0;

    static Sample Read(const JsonReader& reader) {
        return {reader.AssetName(), reader.Required<int>("m_Value")};
    }
};

std::vector<std::string> Names(const std::vector<Sample>& samples) {
    std::vector<std::string> names;
    for (const Sample& sample : samples) {
        names.push_back(sample.name);
    }
    return names;
}

class ContentFolderTest : public ::testing::Test {
protected:
    testing::TempContentFolder m_Content;
    ContentErrors m_Errors;
};

TEST_F(ContentFolderTest, ListsTheFolderJsonFilesByByteWiseFileName) {
    for (const char* name : {"b.json", "a.json", "a2.json", "B.json"}) {
        m_Content.Write(std::string("Samples/") + name, R"({"m_Value": 1})");
    }
    m_Content.Write("Samples/notes.txt", "not content");
    m_Content.Write("Samples/Inner/c.json", R"({"m_Value": 1})");
    m_Content.MakeFolder("Samples/folder.json");

    std::vector<std::string> listed;
    for (const std::filesystem::path& file : ListJsonFiles(m_Content.Root(), "Samples")) {
        EXPECT_EQ(file.parent_path(), m_Content.Root() / "Samples");
        listed.push_back(file.filename().string());
    }
    EXPECT_THAT(listed, ElementsAre("B.json", "a.json", "a2.json", "b.json"));
    EXPECT_TRUE(ListJsonFiles(m_Content.Root(), "Missing").empty());
}

TEST_F(ContentFolderTest, LoadsEveryAssetInFileNameOrderNamedAfterItsFile) {
    m_Content.Write("Grid/NewSlots/b.json", R"({"m_Value": 2})");
    m_Content.Write("Grid/NewSlots/a.json", R"({"m_Value": 1, "m_Extra": "ignored"})");
    m_Content.Write("Grid/NewSlots/Deeper/z.json", R"({"m_Value": 9})");

    const std::vector<Sample> samples = LoadAll<Sample>(m_Content.Root(), "Grid/NewSlots", m_Errors);
    EXPECT_TRUE(m_Errors.Empty()) << m_Errors.Describe();
    EXPECT_THAT(Names(samples), ElementsAre("a", "b"));
    EXPECT_EQ(samples[1].value, 2);
}

TEST_F(ContentFolderTest, ASyntaxErrorNamesTheFileLineAndColumn) {
    const std::filesystem::path broken =
        m_Content.Write("Cards/broken.json", "{\n  \"m_Value\": 1,\n  \"m_Name\": }\n");
    m_Content.Write("Cards/fine.json", R"({"m_Value": 3})");

    const std::vector<Sample> samples = LoadAll<Sample>(m_Content.Root(), "Cards", m_Errors);
    EXPECT_THAT(Names(samples), ElementsAre("fine"));
    ASSERT_EQ(m_Errors.Count(), 1u);
    const ContentError& error = m_Errors.All()[0];
    EXPECT_EQ(error.file, broken);
    EXPECT_EQ(error.pointer, "");
    EXPECT_EQ(error.expected, "well-formed JSON");
    EXPECT_THAT(error.found, HasSubstr("line 3, column 13"));
    EXPECT_THAT(error.Describe(), HasSubstr(broken.generic_string() +
                                            ": expected well-formed JSON, found a syntax error at line 3"));
}

TEST_F(ContentFolderTest, CollectsEveryProblemOfEveryFileAndLeavesThoseAssetsOut) {
    const std::filesystem::path first = m_Content.Write("Cards/1_wrong_type.json", R"({"m_Value": "many"})");
    const std::filesystem::path second = m_Content.Write("Cards/2_missing.json", R"({"m_Valeu": 4})");
    m_Content.Write("Cards/3_good.json", R"({"m_Value": 5})");
    const std::filesystem::path fourth = m_Content.Write("Cards/4_fraction.json", R"({"m_Value": 2.5})");
    const std::filesystem::path fifth = m_Content.Write("Cards/5_empty.json", "");

    const std::vector<Sample> samples = LoadAll<Sample>(m_Content.Root(), "Cards", m_Errors);
    EXPECT_THAT(Names(samples), ElementsAre("3_good"));
    ASSERT_EQ(m_Errors.Count(), 4u) << m_Errors.Describe();
    EXPECT_EQ(m_Errors.All()[0].Describe(),
              first.generic_string() + R"(: /m_Value: expected an integer, found "many")");
    EXPECT_EQ(m_Errors.All()[1].Describe(),
              second.generic_string() + ": /m_Value: expected an integer, found nothing");
    EXPECT_EQ(m_Errors.All()[2].Describe(),
              fourth.generic_string() + ": /m_Value: expected an integer, found 2.5");
    EXPECT_EQ(m_Errors.All()[3].file, fifth);
    EXPECT_EQ(m_Errors.All()[3].expected, "well-formed JSON");
}

TEST_F(ContentFolderTest, AMissingFolderIsAProblemNamingTheFolder) {
    m_Content.Write("NotAFolder", "");

    EXPECT_TRUE(LoadAll<Sample>(m_Content.Root(), "EnemyLevels", m_Errors).empty());
    EXPECT_TRUE(LoadAll<Sample>(m_Content.Root(), "NotAFolder", m_Errors).empty());
    EXPECT_THAT(m_Errors.All(),
                ElementsAre(ContentError{m_Content.Root() / "EnemyLevels", "", "a content folder", "nothing"},
                            ContentError{m_Content.Root() / "NotAFolder", "", "a content folder",
                                         "something that is not a folder"}));
}

TEST_F(ContentFolderTest, AnEmptyFolderLoadsNothingWithoutProblems) {
    m_Content.MakeFolder("Enviros");
    EXPECT_TRUE(LoadAll<Sample>(m_Content.Root(), "Enviros", m_Errors).empty());
    EXPECT_TRUE(m_Errors.Empty());
}

} // namespace
} // namespace engine
