/*
 * Exercises the settings store at two levels. The first tests work on local stores, checking how
 * pairs are added, replaced, purged and changed, and how "key:value" template lines are read or
 * inserted. The last runs CheckDataFile in a sandbox against the shared store, whose lstImport is
 * set anew before each outcome.
 */
#include "state/Settings.h"
#include "state/SettingsStore.h"
#include "support/ProgramSandbox.h"

#include <gtest/gtest.h>

using state::SettingsStore;

namespace {
// One index reads both lists, so a key in lstRef and its value in lstVars must stay at the same
// position.
QStringList pairs(const SettingsStore& s) {
    QStringList out;
    for (int i = 0; i < s.PairCount(); ++i) out << s.lstRef[i] + "=" + s.lstVars[i];
    return out;
}
}  // namespace

TEST(SettingsStore, WriteOperations) {
    SettingsStore s;
    s.Append("Legend", "True");
    s.Append("XGrid", "1");
    s.Append("Legend", "False");
    s.Append("XGrid", "0");

    SettingsStore replaced = s;
    replaced.Replace("Legend", "X");  // only the first Legend goes; the new one is last
    EXPECT_EQ(pairs(replaced), (QStringList{"XGrid=1", "Legend=False", "XGrid=0", "Legend=X"}));

    SettingsStore purged = s;
    purged.Append("XGrid", "9");  // adjacent and separated duplicates alike
    purged.Purge("XGrid");
    EXPECT_EQ(pairs(purged), (QStringList{"Legend=True", "Legend=False"}));

    SettingsStore inPlace = s;
    // Unlike Replace, this changes both Legend pairs and leaves them where they stand.
    inPlace.SetInPlace("Legend", "Y");
    inPlace.SetInPlace("GraphType", "3");  // absent: stores nothing
    EXPECT_EQ(pairs(inPlace), (QStringList{"Legend=Y", "XGrid=1", "Legend=Y", "XGrid=0"}));
}

TEST(SettingsStore, TemplateValueMatchesWholeKeysAndTakesTheLast) {
    SettingsStore s;
    s.lstImport = QStringList{
        "Value10:Ten",          "Value1:One",         "LegendFont:Arial", "Item:Legend",
        "Filename:C:\\a\\b.mdb", "Value1:Again",      "StyleX:1",         "TitleStyleX:2",
        "no colon here",
    };
    struct Case {
        const char* key;
        const char* expected;
    };
    // "Value1" must not pick up "Value10:Ten", and its later line wins. The value starts after the
    // first colon, so the Filename path keeps its own. Case counts, and a line without a colon
    // gives nothing.
    const Case cases[] = {{"Value1", "Again"},       {"Value10", "Ten"}, {"Legend", ""},
                          {"Filename", "C:\\a\\b.mdb"}, {"StyleX", "1"},   {"value1", ""},
                          {"no colon here", ""}};
    for (const auto& c : cases) EXPECT_EQ(s.TemplateValue(c.key), QString(c.expected)) << c.key;
}

TEST(SettingsStore, TemplateLinesGoAheadOfPairsAlreadyThere) {
    SettingsStore s;
    s.Append("Old", "1");
    EXPECT_TRUE(s.InsertTemplateLine("A:x:y", 0));
    // A line without a colon is refused and takes no place, so the next one still goes in at 1,
    // ahead of Old.
    EXPECT_FALSE(s.InsertTemplateLine("junk", 1));
    EXPECT_TRUE(s.InsertTemplateLine("B:", 1));
    EXPECT_EQ(pairs(s), (QStringList{"A=x:y", "B=", "Old=1"}));
}

class CheckDataFileTest : public testing_support::ProgramSandbox {};

TEST_F(CheckDataFileTest, ThreeOutcomes) {
    auto& store = state::Store();
    // No Filename: passes.
    store.lstImport = QStringList{"Provider:CSV"};
    EXPECT_TRUE(state::CheckDataFile());

    // An existing file: passes.
    const QString data = WriteFile("data.csv", "a,b\r\n");
    store.lstImport = QStringList{"Filename:" + data};
    EXPECT_TRUE(state::CheckDataFile());

    // A missing file: fails and empties the store.
    store.Append("Filename", "/nowhere/x.csv");
    // Both a pair and a template line are in place, so the checks below can tell that both lists
    // were emptied.
    store.lstImport = QStringList{"Filename:/nowhere/x.csv"};
    EXPECT_FALSE(state::CheckDataFile());
    EXPECT_EQ(store.PairCount(), 0);
    EXPECT_TRUE(store.lstImport.isEmpty());

    // Present but unreadable (a folder): fails, the store stays.
    store.Append("Filename", root.path());
    store.lstImport = QStringList{"Filename:" + root.path()};
    EXPECT_FALSE(state::CheckDataFile());
    EXPECT_EQ(store.PairCount(), 1);
}
