// Does not compile: clang-tidy reports the compiler's error.
int Broken() { return undeclared; }
