#pragma once
// What the headless harness gives every test.
#include <string>

namespace testing_support {

// A fresh folder made for this test process; HOME and XDG_DATA_HOME point into it.
const std::string& temporaryHome();

// A path inside the source checkout (fixtures, data).
std::string sourcePath(const std::string& relative);

// The data folder of every test process: an empty folder inside the
// temporary home (ending in "/"), so relative paths never reach the
// checkout. A test that needs the shipped files sets the root itself with
// wkSetDataPathRoot(sourcePath("data/")) and restores this one after.
const std::string& temporaryDataFolder();

}  // namespace testing_support
