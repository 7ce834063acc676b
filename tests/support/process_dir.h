#pragma once
#include <filesystem>

namespace beb::test {

// The folder a test may write to. Before main every test program makes a
// folder of its own, makes it the working folder and the temporary folder
// (TMPDIR), points the settings' and caches' home there (HOME and the XDG
// folders) and removes it when the process ends. A GoogleTest program runs
// the tests of one file in one process and gives each test a fresh folder
// inside the process's (test_main.cpp). Whatever a test writes, by a fixed
// name or in "." (the rescue file, beb.ini), no other test sees it.
const std::filesystem::path& TestDir();

// The earlier name of TestDir.
inline const std::filesystem::path& ProcessDir() { return TestDir(); }

// Used by the GoogleTest main around each test: a fresh folder inside the
// process's, made the working and temporary folder, and its removal.
void EnterFreshTestDir();
void LeaveTestDir();

} // namespace beb::test
