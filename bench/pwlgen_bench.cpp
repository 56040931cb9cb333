// The heaviest run the limits allow: 15 markers, a phrase widened to the
// full buffer, the count 999; about 5 MB written to PWL_File1.txt in the
// current folder.
#include "expansion.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>

char one_string[PHRASE_SIZE];

static std::string heaviest_phrase()
{
	std::string s(PHRASE_MAX - MEMOIRE_SIZE * 2, 'x');
	for (int i = 0; i < MEMOIRE_SIZE; i++)
		s[i * (s.size() / MEMOIRE_SIZE)] = MARKER;
	return s;
}

static void BM_HeaviestRun(benchmark::State &state)
{
	const std::string phrase = heaviest_phrase();
	for (auto _ : state) {
		memset(one_string, 0, sizeof one_string);
		memcpy(one_string, phrase.data(), phrase.size());
		decalage(COUNT_MAX);
		rediger(COUNT_MAX);
	}
	state.SetBytesProcessed(state.iterations() *
	                        (int64_t)std::filesystem::file_size(PWL_FILE_NAME));
}
BENCHMARK(BM_HeaviestRun)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
