// Runs the built pwlgen in a fresh folder with a given standard input and
// checks the bytes of PWL_File1.txt, stdout, stderr and the exit status.
//
// PWLGEN_EXE names the executable, PWLGEN_LAUNCHER an optional command put
// before it (such as wine), and PWLGEN_CRLF=1 expects every newline of the
// outputs as CR LF.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string PROMPT_PHRASE = "Votre phrase\n==>";
const std::string PROMPT_COUNT = "Combien de repetition voulez vous?\n==>";
const std::string PROMPTS = PROMPT_PHRASE + PROMPT_COUNT;
const std::string OPENING = "PWL(0 {Unom} {pst_rst_dly }\n";
const std::string CLOSING = "{Unom} +40 {Unom})";
const std::string EARLIER = "an earlier file\n";

std::string env_or(const char *name, const std::string &fallback)
{
	const char *v = getenv(name);
	return v != nullptr && *v != '\0' ? v : fallback;
}

bool crlf() { return env_or("PWLGEN_CRLF", "0") == "1"; }

// Newlines as the platform under test writes them.
std::string native(const std::string &s)
{
	if (!crlf())
		return s;
	std::string r;
	for (char c : s) {
		if (c == '\n')
			r += '\r';
		r += c;
	}
	return r;
}

std::string pwl(const std::vector<std::string> &lines)
{
	std::string s = OPENING;
	for (const auto &l : lines)
		s += l + "\n";
	return s + CLOSING;
}

// The lines prefix + n + suffix for n from 1 to count, n left-aligned in a
// field of the given width.
std::vector<std::string> numbered(const std::string &prefix, int width, int count,
                                  const std::string &suffix)
{
	std::vector<std::string> lines;
	for (int n = 1; n <= count; n++) {
		char field[16];
		snprintf(field, sizeof field, "%-*d", width, n);
		lines.push_back(prefix + field + suffix);
	}
	return lines;
}

std::string slurp(const fs::path &p)
{
	std::ifstream in(p, std::ios::binary);
	std::ostringstream s;
	s << in.rdbuf();
	return s.str();
}

void spit(const fs::path &p, const std::string &bytes)
{
	std::ofstream(p, std::ios::binary) << bytes;
}

std::string sh_quoted(const fs::path &p) { return "'" + p.string() + "'"; }

struct Result {
	int status;
	std::string out, err;
};

class Run : public ::testing::Test {
protected:
	fs::path top, cwd;

	void SetUp() override
	{
		std::string tmpl = (fs::temp_directory_path() / "pwlgen-XXXXXX").string();
		ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
		top = tmpl;
		cwd = top / "cwd";
		fs::create_directory(cwd);
	}
	void TearDown() override { fs::remove_all(top); }

	fs::path file() const { return cwd / "PWL_File1.txt"; }

	// stdout goes to the file out, or to stdout_to when given.
	Result run(const std::string &input, const fs::path &stdout_to = {})
	{
		fs::path out = stdout_to.empty() ? top / "out" : stdout_to;
		spit(top / "in", input);
		std::string cmd = "cd " + sh_quoted(cwd) + " && " + env_or("PWLGEN_LAUNCHER", "") +
		                  " " + sh_quoted(env_or("PWLGEN_EXE", "pwlgen")) + " < " +
		                  sh_quoted(top / "in") + " > " + sh_quoted(out) + " 2> " +
		                  sh_quoted(top / "err");
		int rc = system(cmd.c_str());
		Result r;
		r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
		r.out = stdout_to.empty() ? slurp(out) : "";
		r.err = slurp(top / "err");
		return r;
	}

	void expect_success(const std::string &input, const std::string &expected)
	{
		Result r = run(input);
		EXPECT_EQ(r.status, 0);
		EXPECT_EQ(r.out, native(PROMPTS));
		EXPECT_EQ(r.err, "");
		EXPECT_EQ(slurp(file()), native(expected));
	}

	// A refusal keeps the file of an earlier run as it was.
	void expect_refusal(const std::string &input, const std::string &out,
	                    const std::string &err)
	{
		spit(file(), EARLIER);
		Result r = run(input);
		EXPECT_EQ(r.status, 1);
		EXPECT_EQ(r.out, native(out));
		EXPECT_EQ(r.err, native("pwlgen: " + err + "\n"));
		EXPECT_EQ(slurp(file()), EARLIER);
	}
};

struct Good {
	const char *name;
	std::string input;
	std::string file;
};

void PrintTo(const Good &g, std::ostream *os) { *os << g.name; }

class Writes : public Run, public ::testing::WithParamInterface<Good> {};

TEST_P(Writes, File)
{
	expect_success(GetParam().input, GetParam().file);
}

const std::string LONGEST(4999, 'a');

INSTANTIATE_TEST_SUITE_P(Cases, Writes, ::testing::Values(
	Good{"Example", "+1m {Uj}\n12\n", pwl({
		"+1m {U1 }", "+1m {U2 }", "+1m {U3 }", "+1m {U4 }", "+1m {U5 }", "+1m {U6 }",
		"+1m {U7 }", "+1m {U8 }", "+1m {U9 }", "+1m {U10}", "+1m {U11}", "+1m {U12}"})},
	Good{"EmptyInput", "", pwl({""})},
	Good{"EmptyPhrase", "\n3\n", pwl({"", "", ""})},
	Good{"CountInLetters", "a j\nabc\n", pwl({"a 1"})},
	Good{"CountZero", "jj\n0\n", pwl({"11"})},
	Good{"CountOne", "jj\n1\n", pwl({"11"})},
	Good{"SignWithoutDigit", "j\n-x\n", pwl({"1"})},
	Good{"EmptyLinesBeforeCount", "x j\n\n \t\n\n3\n", pwl({"x 1", "x 2", "x 3"})},
	Good{"TextAfterCount", "j;\n12 abc\n", pwl(numbered("", 2, 12, ";"))},
	Good{"CountWithPlus", "Vj\n+7\n", pwl(numbered("V", 1, 7, ""))},
	Good{"NegativeCount", "{j}j\n-5\n", pwl({"{1 }1 "})},
	Good{"NegativeThreeWide", "j|\n-99\n", pwl({"1  |"})},
	Good{"CountWithoutLineEnd", "j\n3", pwl({"1", "2", "3"})},
	Good{"BlanksKept", "  a j \t\n2\n", pwl({"  a 1 \t", "  a 2 \t"})},
	Good{"CrLfInput", "v j\r\n3\r\n", pwl({"v 1", "v 2", "v 3"})},
	Good{"LoneCrKept", "a\rj\n2\n", pwl({"a\r1", "a\r2"})},
	Good{"NoMarker", "{Unom} 1m\n3\n", pwl({"{Unom} 1m", "{Unom} 1m", "{Unom} 1m"})},
	Good{"UppercaseJ", "Jj\n10\n", pwl(numbered("J", 2, 10, ""))},
	Good{"PercentAsText", "%d %s %n%%j\n2\n", pwl({"%d %s %n%%1", "%d %s %n%%2"})},
	Good{"TypedOneUntouched", "1j1\n3\n", pwl({"111", "121", "131"})},
	Good{"FieldRunsOn", "j9\n12\n", pwl({"1 9", "2 9", "3 9", "4 9", "5 9", "6 9", "7 9",
	                                     "8 9", "9 9", "109", "119", "129"})},
	Good{"LeadingZeros", "j\n-0000000000000000000000000000007\n", pwl({"1 "})},
	// what follows the zero byte is neither widened nor counted against the limit
	Good{"ZeroByteEndsPhrase", std::string("ab\0", 3) + std::string(6000, 'j') + "\n3\n",
	     pwl({"ab", "ab", "ab"})},
	Good{"Count100", "{t0+j}\n100\n", pwl(numbered("{t0+", 3, 100, "}"))},
	Good{"Count999", "x j y\n999\n", pwl(numbered("x ", 3, 999, " y"))},
	Good{"LongestPhrase", LONGEST + "\n1\n", pwl({LONGEST})},
	Good{"LongestPhraseCrLf", LONGEST + "\r\n1\r\n", pwl({LONGEST})},
	Good{"LongestWidened", std::string(4984, 'a') + "jjjjj\n-99\n",
	     pwl({std::string(4984, 'a') + "1  1  1  1  1  "})},
	Good{"FifteenMarkers", std::string(15, 'j') + "\n2\n",
	     pwl({std::string(15, '1'), std::string(15, '2')})}),
	[](const auto &info) { return std::string(info.param.name); });

struct Bad {
	const char *name;
	std::string input;
	std::string out;
	std::string err;
};

void PrintTo(const Bad &b, std::ostream *os) { *os << b.name; }

class Refuses : public Run, public ::testing::WithParamInterface<Bad> {};

TEST_P(Refuses, KeepsEarlierFile)
{
	expect_refusal(GetParam().input, GetParam().out, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(Cases, Refuses, ::testing::Values(
	// the count is not asked
	Bad{"PhraseTooLong", std::string(5000, 'a') + "\n3\n", PROMPT_PHRASE,
	    "phrase trop longue: 5000 caracteres, au plus 4999"},
	Bad{"PhraseTooLongNoLineEnd", std::string(6000, 'a'), PROMPT_PHRASE,
	    "phrase trop longue: 6000 caracteres, au plus 4999"},
	Bad{"CountTooHigh", "j\n1000\n", PROMPTS,
	    "nombre de repetitions hors limites: 1000, de -99 a 999"},
	Bad{"CountTooLow", "j\n-100\n", PROMPTS,
	    "nombre de repetitions hors limites: -100, de -99 a 999"},
	Bad{"CountPastInt", "j\n99999999999\n", PROMPTS,
	    "nombre de repetitions hors limites: 99999999999, de -99 a 999"},
	Bad{"CountWrapsInt", "j\n4294967297\n", PROMPTS,
	    "nombre de repetitions hors limites: 4294967297, de -99 a 999"},
	Bad{"CountVeryLong", "j\n-000000000000000000000000000100\n", PROMPTS,
	    "nombre de repetitions hors limites: -0000000000000000000000..., de -99 a 999"},
	Bad{"WidenedTooLong", std::string(4985, 'a') + "jjjjj\n100\n", PROMPTS,
	    "phrase trop longue une fois elargie pour 100 repetitions: 5000 caracteres, "
	    "au plus 4999"},
	Bad{"SixteenMarkers", std::string(16, 'j') + "\n2\n", PROMPTS,
	    "phrase avec 16 marqueurs j, au plus 15"}),
	[](const auto &info) { return std::string(info.param.name); });

TEST_F(Run, SecondRunReplacesFile)
{
	expect_success("aj\n12\n", pwl(numbered("a", 2, 12, "")));
	expect_success("b\n", pwl({"b"}));
}

TEST_F(Run, FileCannotBeOpened)
{
	fs::create_directory(file());
	Result r = run("j\n2\n");
	EXPECT_EQ(r.status, 1);
	EXPECT_EQ(r.out, native(PROMPTS));
	EXPECT_EQ(r.err.rfind("pwlgen: impossible d'ouvrir PWL_File1.txt: ", 0), 0u) << r.err;
	EXPECT_TRUE(fs::is_directory(file()));
}

TEST_F(Run, FullDiskIsAFailure)
{
	if (!fs::exists("/dev/full"))
		GTEST_SKIP() << "no /dev/full here";
	fs::create_symlink("/dev/full", file());
	Result r = run("j\n2\n");
	EXPECT_EQ(r.status, 1);
	EXPECT_EQ(r.err.rfind("pwlgen: ecriture de PWL_File1.txt impossible: ", 0), 0u) << r.err;
}

TEST_F(Run, FullConsoleIsAFailure)
{
	if (!fs::exists("/dev/full"))
		GTEST_SKIP() << "no /dev/full here";
	Result r = run("j\n2\n", "/dev/full");
	EXPECT_EQ(r.status, 1);
	EXPECT_EQ(r.err.rfind("pwlgen: ecriture sur la console impossible: ", 0), 0u) << r.err;
	EXPECT_FALSE(fs::exists(file()));
}

}  // namespace
