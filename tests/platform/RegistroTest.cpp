#include "platform/registry/Registro.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace stirpo::registry;

TEST(Registro, SavesReadsDeletesAndKeepsWriteOrder) {
    stirpo::test::TestEnv env;
    EXPECT_EQ(GetSetting("Tuvo", "Generale", "lin", "1"), "1");
    SaveSetting("Tuvo", "Crono", "z", "primo");
    SaveSetting("Tuvo", "Crono", "a", "secondo\nriga");
    SaveSetting("Tuvo", "Crono", "m", "terzo");
    SaveSetting("Tuvo", "Generale", "lin", "2");
    EXPECT_EQ(GetSetting("Tuvo", "generale", "LIN"), "2");
    // reading back from the file, not the cache
    SetSettingsFolder(env.path("settings"));
    auto all = GetAllSettings("Tuvo", "Crono");
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].first, "z");
    EXPECT_EQ(all[1].second, "secondo\nriga");
    EXPECT_EQ(all[2].first, "m");
    DeleteSetting("Tuvo", "Crono", "a");
    EXPECT_EQ(GetAllSettings("Tuvo", "Crono").size(), 2);
    DeleteSetting("Tuvo", "Crono");
    EXPECT_TRUE(GetAllSettings("Tuvo", "Crono").isEmpty());
    EXPECT_EQ(GetSetting("Tuvo", "Generale", "lin"), "2");
}
