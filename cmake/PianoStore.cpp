// The program that holds the store to its floor: linked from the objects of src/store,
// src/settings and src/platform alone (tests/CMakeLists.txt), it links only while no
// body of the store calls a function defined above it. It runs nothing.
int main() { return 0; }
