// The baseline for start-up: a C++ program that does nothing.
int main() {}
