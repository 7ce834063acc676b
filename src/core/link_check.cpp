// The program each core folder is linked into whole, to prove that it needs
// nothing above it (src/core/CMakeLists.txt). It is built, never run.
int main() { return 0; }
