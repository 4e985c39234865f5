// A loop whose condition nothing in its body can change: clang-tidy's
// bugprone-infinite-loop.
int CountUp(int limit)
{
    int i = 0;
    while (i < limit) {
    }
    return i;
}
