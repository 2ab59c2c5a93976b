// main() of the test programs (see cmake/TestMain.h): runs one of the tests built into the
// program, chosen by
//   - the name the program was started under: tests/bin/crew_tst_crew_flow, a link to the
//     area's program crew_tests, runs tst_crew_flow;
//   - else the first argument: `crew_tests tst_crew_flow [QtTest options...]`;
//   - else the test whose run started this process (RB_TEST_NAME): a test that starts its own
//     program again, with arguments of its own (QCoreApplication::applicationFilePath() names
//     the area's program, not the link), gets the same test;
//   - else, when the program holds a single test, that test.
// Everything after the test's name goes to QtTest as it is.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace rbtest {
using Run = int (*)(int argc, char *argv[]);

namespace {
std::map<std::string, Run> &registry()
{
    static std::map<std::string, Run> tests;
    return tests;
}

std::string baseName(const char *path)
{
    std::string name(path);
    const auto slash = name.find_last_of('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    return name;
}
} // namespace

int add(const char *file, Run run)
{
    std::string name = baseName(file);
    const auto dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name.erase(dot);
    if (!registry().emplace(name, run).second) {
        std::fprintf(stderr, "Two tests named %s in one program\n", name.c_str());
        std::abort();
    }
    return 0;
}
} // namespace rbtest

namespace {
int runTest(const std::string &name, rbtest::Run run, int argc, char *argv[])
{
    setenv("RB_TEST_NAME", name.c_str(), 1);
    return run(argc, argv);
}
} // namespace

int main(int argc, char *argv[])
{
    const auto &tests = rbtest::registry();
    // A link named AREA_tst_NAME runs tst_NAME.
    const std::string self = rbtest::baseName(argc > 0 ? argv[0] : "");
    const auto mark = self.find("_tst_");
    if (mark != std::string::npos) {
        const auto it = tests.find(self.substr(mark + 1));
        if (it != tests.end())
            return runTest(it->first, it->second, argc, argv);
    }
    if (argc > 1) {
        const auto it = tests.find(argv[1]);
        if (it != tests.end()) {
            std::vector<char *> args(argv, argv + argc);
            args.erase(args.begin() + 1);
            args.push_back(nullptr);
            return runTest(it->first, it->second, argc - 1, args.data());
        }
    }
    if (const char *started = std::getenv("RB_TEST_NAME")) {
        const auto it = tests.find(started);
        if (it != tests.end())
            return runTest(it->first, it->second, argc, argv);
    }
    if (tests.size() == 1)
        return runTest(tests.begin()->first, tests.begin()->second, argc, argv);
    std::fprintf(stderr, "Usage: %s TEST [QtTest options]\nTests in this program:\n", self.c_str());
    for (const auto &test : tests)
        std::fprintf(stderr, "  %s\n", test.first.c_str());
    return 2;
}
