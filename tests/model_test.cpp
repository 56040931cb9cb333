// Randomized differential test: a few thousand inputs around the limits,
// each run end to end and compared with a model of the rules written here
// with plain strings. PWLGEN_SEED picks another seed; PWLGEN_CASES another
// number of inputs.
#include "run.h"

#include <cstdint>
#include <random>

namespace {

struct Expected {
	int status;
	std::string out, err;
	std::string file;  // EARLIER when a refusal must keep the earlier file
};

Expected refusal(const std::string &out, const std::string &why)
{
	return {1, out, "pwlgen: " + why + "\n", EARLIER};
}

bool is_blank(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

Expected model(const std::string &in)
{
	size_t pos = 0;

	// The phrase: the first line, its line end LF or CR LF left out, cut
	// at a zero byte.
	std::string phrase;
	bool cut = false;
	while (pos < in.size()) {
		char c = in[pos];
		if (c == '\n' || (c == '\r' && pos + 1 < in.size() && in[pos + 1] == '\n')) {
			pos += c == '\n' ? 1 : 2;
			break;
		}
		pos++;
		cut = cut || c == '\0';
		if (!cut)
			phrase += c;
	}
	if (phrase.size() > 4999)
		return refusal(PROMPT_PHRASE, "phrase trop longue: " + std::to_string(phrase.size()) +
		                                  " octets, au plus 4999");

	// The count: blanks skipped, an optional sign, the digits.
	while (pos < in.size() && is_blank(in[pos]))
		pos++;
	std::string text;
	if (pos < in.size() && (in[pos] == '+' || in[pos] == '-'))
		text += in[pos++];
	size_t first_digit = pos;
	while (pos < in.size() && is_digit(in[pos]))
		text += in[pos++];
	long count = 0;
	if (pos > first_digit) {
		std::string digits = in.substr(first_digit, pos - first_digit);
		digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
		bool negative = text[0] == '-';
		if (digits.size() > 4 || (count = std::stol(digits) * (negative ? -1 : 1),
		                          count < -99 || count > 999)) {
			std::string shown = text.size() > 23 ? text.substr(0, 23) + "..." : text;
			return refusal(PROMPTS, "nombre de repetitions hors limites: " + shown +
			                            ", de -99 a 999");
		}
	}

	const std::string count_text = std::to_string(count);
	const size_t width = count_text.size();
	size_t markers = 0;
	for (char c : phrase)
		markers += c == 'j';
	size_t widened = phrase.size() + markers * (width - 1);
	if (widened > 4999)
		return refusal(PROMPTS, "phrase trop longue une fois elargie pour " + count_text +
		                            " repetitions: " + std::to_string(widened) +
		                            " octets, au plus 4999");
	if (markers > 15)
		return refusal(PROMPTS, "phrase avec " + std::to_string(markers) +
		                            " marqueurs j, au plus 15");

	std::string file = OPENING;
	for (long n = 1; n <= std::max(count, 1L); n++) {
		std::string field = std::to_string(n);
		field.resize(width, ' ');
		for (char c : phrase) {
			if (c == 'j')
				file += field;
			else
				file += c;
		}
		file += '\n';
	}
	return {0, PROMPTS, "", file + CLOSING};
}

// Inputs near the edges: phrases of 4,998 to 5,000 characters as typed or
// as widened, 14 to 16 markers, counts around every width change and the
// range, huge digit strings, zero bytes, CR, CR LF and bytes above 0x7F.
std::string generate(std::mt19937 &rng)
{
	auto pick = [&](size_t n) { return (size_t)(rng() % n); };
	auto chance = [&](int percent) { return (int)pick(100) < percent; };

	// A long phrase writes up to 5 MB for a count near 999; it meets its
	// limits at counts of the same width just as well.
	const bool long_phrase = chance(50);
	auto cheap = [&](long v) { return long_phrase && v > 120 && v < 1000 ? 100 + (long)pick(21) : v; };

	static const long EDGES[] = {-100, -99, -10, -9, -1, 0, 1, 2, 9, 10, 99, 100, 999, 1000};
	std::string count;
	long value = 1;
	switch (pick(5)) {
	case 0:
	case 1:
		value = cheap(EDGES[pick(std::size(EDGES))]);
		count = std::to_string(value);
		break;
	case 2:
		value = cheap((long)pick(1101) - 100);
		count = (value >= 0 && chance(20) ? "+" : "") + std::to_string(value);
		break;
	case 3:  // huge, perhaps padded with zeros to a small value
		count = std::string(pick(30), '0');
		count += chance(50) ? std::to_string(pick(1000)) : std::to_string(rng()) +
		                                                     std::to_string(rng());
		if (chance(30))
			count.insert(0, "-");
		value = 1;
		break;
	default: {
		static const char *const JUNK[] = {"", "abc", "-", "+", "- 5", "+x", "\2003"};
		count = std::string(JUNK[pick(std::size(JUNK))]);
		if (count.empty() && chance(50))
			count = std::string("\0" "7", 2);
		value = 0;
	}
	}
	static const char *const BLANKS[] = {"", " ", "\t", "\n", "\r\n", "\v", "\f", "\r", " \n\r\n\t"};
	std::string count_part = BLANKS[pick(std::size(BLANKS))] + count;
	static const char *const TAILS[] = {"", "\n", "\r\n", " abc\n", "\r", "7\n"};
	count_part += TAILS[pick(std::size(TAILS))];

	size_t width = std::to_string(value).size();
	size_t markers = chance(60) ? 14 + pick(3) : pick(4);
	size_t length;
	if (!long_phrase)
		length = pick(40);
	else {
		size_t target = 4998 + pick(3);
		size_t grow = chance(50) ? markers * (width - 1) : 0;  // as widened, or as typed
		length = target > grow ? target - grow : 0;
	}
	markers = std::min(markers, length);

	static const char PLAIN[] = "abxyzJ019 {}+-*%sdnU\t";
	std::string phrase;
	for (size_t i = 0; i < length; i++) {
		int kind = (int)pick(100);
		if (kind < 2)
			phrase += (char)(0x80 + pick(0x80));
		else if (kind < 3)
			phrase += '\r';
		else
			phrase += PLAIN[pick(sizeof PLAIN - 1)];
	}
	for (size_t i = 0; i < markers; i++)
		phrase[pick(length)] = 'j';
	if (chance(5))
		phrase.insert(pick(phrase.size() + 1), 1, '\0');

	static const char *const LINE_ENDS[] = {"\n", "\n", "\r\n", "\r", ""};
	std::string input = phrase + LINE_ENDS[pick(std::size(LINE_ENDS))];
	if (chance(97))
		input += count_part;
	return input;
}

std::string shown(const std::string &bytes)
{
	std::string s;
	char hex[8];
	for (unsigned char c : bytes) {
		if (c >= 0x20 && c < 0x7F && c != '\\') {
			s += (char)c;
		} else {
			snprintf(hex, sizeof hex, "\\x%02x", c);
			s += hex;
		}
	}
	return s;
}

class Model : public Run {};

TEST_F(Model, AgreesWithPwlgenOnRandomInputs)
{
	const uint32_t seed = (uint32_t)std::stoul(env_or("PWLGEN_SEED", "20261222"));
	const int cases = std::stoi(env_or("PWLGEN_CASES", "2000"));
	std::mt19937 rng(seed);

	for (int i = 0; i < cases; i++) {
		std::string input = generate(rng);
		Expected want = model(input);
		spit(file(), EARLIER);
		Result got = run(input);
		std::string written = slurp(file());
		if (got.status != want.status || got.out != want.out || got.err != want.err ||
		    written != want.file) {
			ADD_FAILURE() << "seed " << seed << ", input " << i << " of " << input.size()
			              << " bytes: \"" << shown(input) << "\"\n"
			              << "status " << got.status << ", expected " << want.status << "\n"
			              << "stderr \"" << shown(got.err) << "\", expected \""
			              << shown(want.err) << "\"\n"
			              << "stdout \"" << shown(got.out) << "\", expected \""
			              << shown(want.out) << "\"\n"
			              << "file of " << written.size() << " bytes"
			              << (written == want.file ? ", as expected" : ", not as expected");
			return;
		}
	}
}

}  // namespace
