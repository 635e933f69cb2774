// A program that names a shared library it never calls (its link keeps
// every library given): the needed-library check must report it.
int main() { return 0; }
