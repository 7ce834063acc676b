#pragma once
#include <filesystem>

namespace beb::test {

// The folder of this test process. ctest runs the tests as parallel
// processes, so before main every test program makes a folder of its own,
// makes it the working folder and the temporary folder (TMPDIR), and
// removes it when the process ends: whatever a test writes, by a fixed name
// or in "." (the rescue file, beb.ini), no other test process sees it.
const std::filesystem::path& ProcessDir();

} // namespace beb::test
