// Nothing for clang-tidy to report.
int Twice(int n) { return 2 * n; }
