// End-to-end harness: runs the built pwlgen in a fresh folder with a given
// standard input and collects the bytes of stdout, stderr and the status.
//
// PWLGEN_EXE names the executable, PWLGEN_LAUNCHER an optional command put
// before it (such as wine), and PWLGEN_CRLF=1 expects every newline of the
// outputs as CR LF.
#ifndef PWLGEN_TESTS_RUN_H
#define PWLGEN_TESTS_RUN_H

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

inline const std::string PROMPT_PHRASE = "Votre phrase\n==>";
inline const std::string PROMPT_COUNT = "Combien de repetition voulez vous?\n==>";
inline const std::string PROMPTS = PROMPT_PHRASE + PROMPT_COUNT;
inline const std::string OPENING = "PWL(0 {Unom} {pst_rst_dly }\n";
inline const std::string CLOSING = "{Unom} +40 {Unom})";
inline const std::string EARLIER = "an earlier file\n";

inline std::string env_or(const char *name, const std::string &fallback)
{
	const char *v = getenv(name);
	return v != nullptr && *v != '\0' ? v : fallback;
}

inline bool crlf() { return env_or("PWLGEN_CRLF", "0") == "1"; }

// Newlines as the platform under test writes them.
inline std::string native(const std::string &s)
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

inline std::string pwl(const std::vector<std::string> &lines)
{
	std::string s = OPENING;
	for (const auto &l : lines)
		s += l + "\n";
	return s + CLOSING;
}

inline std::string slurp(const fs::path &p)
{
	std::ifstream in(p, std::ios::binary);
	std::ostringstream s;
	s << in.rdbuf();
	return s.str();
}

inline void spit(const fs::path &p, const std::string &bytes)
{
	std::ofstream(p, std::ios::binary) << bytes;
}

struct Result {
	int status;  // the exit status, or -1 when a signal ended the run
	std::string out, err;
};

using Args = std::vector<std::string>;

// A sanitized pwlgen insists on its runtime coming first among the
// libraries; a test that preloads one into it lifts that check.
inline void allow_preload()
{
	std::string asan = env_or("ASAN_OPTIONS", "");
	setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "verify_asan_link_order=0").c_str(), 1);
}

// Starts pwlgen in cwd with the given descriptors as its standard streams
// and the given arguments, under the command wrapper when one is given; a
// negative in leaves standard input closed. posix_spawn, not fork: a
// sanitized test process is slow to fork.
inline pid_t start_pwlgen(const fs::path &cwd, int in, int out, int err, Args args = {},
                          Args wrapper = {})
{
	std::string launcher = env_or("PWLGEN_LAUNCHER", "");
	std::string exe = env_or("PWLGEN_EXE", "pwlgen");
	// a path given relative to where the tests were started, not to cwd
	if (exe.find('/') != std::string::npos)
		exe = fs::absolute(exe).string();
	std::vector<char *> argv;
	for (auto &w : wrapper)
		argv.push_back(w.data());
	if (!launcher.empty())
		argv.push_back(launcher.data());
	argv.push_back(exe.data());
	for (auto &a : args)
		argv.push_back(a.data());
	argv.push_back(nullptr);

	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
	if (in < 0)
		posix_spawn_file_actions_addclose(&actions, 0);
	else
		posix_spawn_file_actions_adddup2(&actions, in, 0);
	posix_spawn_file_actions_adddup2(&actions, out, 1);
	posix_spawn_file_actions_adddup2(&actions, err, 2);
	pid_t pid;
	int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	return rc == 0 ? pid : -1;
}

inline int wait_status(pid_t pid)
{
	int ws;
	if (pid < 0 || waitpid(pid, &ws, 0) != pid)
		return -2;
	return WIFEXITED(ws) ? WEXITSTATUS(ws) : -1;
}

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

	Args wrapper;  // a command that the next runs start pwlgen under

	// Makes the next runs start pwlgen with a line-buffered stdout; false
	// where that cannot reach its C library (no stdbuf, or a launcher).
	bool line_buffer_stdout()
	{
		if (!env_or("PWLGEN_LAUNCHER", "").empty() || system("command -v stdbuf >/dev/null") != 0)
			return false;
		wrapper = {"stdbuf", "-oL"};
		allow_preload();
		return true;
	}

	// Runs with the descriptor in as standard input; stdout goes to the
	// file out, or to stdout_to when given.
	Result run_from(int in, const fs::path &stdout_to = {}, const Args &args = {})
	{
		fs::path out = stdout_to.empty() ? top / "out" : stdout_to;
		int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		int err_fd = open((top / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		Result r{-2, "", ""};
		if (out_fd >= 0 && err_fd >= 0)
			r.status = wait_status(start_pwlgen(cwd, in, out_fd, err_fd, args, wrapper));
		close(out_fd);
		close(err_fd);
		r.out = stdout_to.empty() ? slurp(out) : "";
		r.err = slurp(top / "err");
		return r;
	}

	// A descriptor on a file that holds input.
	int input_from(const std::string &input)
	{
		spit(top / "in", input);
		return open((top / "in").c_str(), O_RDONLY);
	}

	Result run(const std::string &input, const fs::path &stdout_to = {}, const Args &args = {})
	{
		int in = input_from(input);
		Result r = run_from(in, stdout_to, args);
		close(in);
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
	void expect_refusal_from(int in, const std::string &out, const std::string &err,
	                         const Args &args = {})
	{
		spit(file(), EARLIER);
		Result r = run_from(in, {}, args);
		EXPECT_EQ(r.status, 1);
		EXPECT_EQ(r.out, native(out));
		EXPECT_EQ(r.err, native("pwlgen: " + err + "\n"));
		EXPECT_EQ(slurp(file()), EARLIER);
	}

	void expect_refusal(const std::string &input, const std::string &out,
	                    const std::string &err, const Args &args = {})
	{
		int in = input_from(input);
		expect_refusal_from(in, out, err, args);
		close(in);
	}
};

#endif
