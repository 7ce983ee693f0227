// Entry point; the start-up sequence lives in startup/startup.cpp.
int main() { return 0; }
