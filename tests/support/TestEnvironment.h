#pragma once
// What the headless harness gives every test.
#include <string>

namespace testing_support {

// A fresh folder made for this test process; HOME and XDG_DATA_HOME point into it.
const std::string& temporaryHome();

// A path inside the source checkout (fixtures, data).
std::string sourcePath(const std::string& relative);

}  // namespace testing_support
