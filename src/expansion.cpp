#include "expansion.h"
#include "echec.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

// Marker positions recorded by rediger, and the text of its current line number.
static int memoire[MEMOIRE_SIZE];
static char i_str[NUM_TEXT_SIZE];

static const char OPENING_LINE[] = "PWL(0 {Unom} {pst_rst_dly }";
static const char CLOSING_TEXT[] = "{Unom} +40 {Unom})";

#ifdef __EMSCRIPTEN__
// In the page the file lives in memory, where each write to it is a call
// into JavaScript and a copy: the writer puts the whole file together in
// this buffer, which holds the largest, and hands it over in one write.
constexpr size_t FILE_BUFFER_SIZE =
	sizeof OPENING_LINE + (size_t)COUNT_MAX * PHRASE_SIZE + sizeof CLOSING_TEXT;
static size_t file_used;  // bytes of the file put together so far
#else
// Large enough to write a few lines per system call, as cat does.
constexpr size_t FILE_BUFFER_SIZE = 128 * 1024;
#endif
// aligned for the page, which reads the file four bytes at a time where it can
alignas(16) static char file_buffer[FILE_BUFFER_SIZE];
#ifdef __EMSCRIPTEN__
// Called by the page on the instance it has made for the next run, once it
// waits for nothing, with the length of the last run's file: each page of
// the buffer's fresh memory that a file as long would use is met for the
// first time there rather than during the run. Through a volatile pointer,
// since the buffer holds zeros already and writes of them could be left
// out, as a memset of it in a static constructor was.
constexpr size_t SYSTEM_PAGE = 4096;
extern "C" EMSCRIPTEN_KEEPALIVE void toucher_tampon(size_t n)
{
	volatile char *octet = file_buffer;
	for (size_t k = 0; k < n && k < sizeof file_buffer; k += SYSTEM_PAGE)
		octet[k] = 0;
}
#endif

// Renders n with "%d" into a count or line number text; returns its length.
// The guard holds the buffer's bound whatever the caller hands on.
static int texte_nombre(char (&texte)[NUM_TEXT_SIZE], int n)
{
	int len = snprintf(texte, sizeof texte, "%d", n);
	if (len < 0 || len >= NUM_TEXT_SIZE) {
		reponse_refusee = REPONSE_NOMBRE;
		echec("nombre de repetitions hors limites: %d, de %d a %d", n, COUNT_MIN, COUNT_MAX);
	}
	return len;
}

static int compter_marqueurs(void)
{
	int n = 0;

	for (const char *p = one_string; *p != '\0'; p++)
		if (*p == MARKER)
			n++;
	return n;
}

void decalage(int n)
{
	char lg[NUM_TEXT_SIZE];
	int w = texte_nombre(lg, n);

	int elargie = (int)strlen(one_string) + compter_marqueurs() * (w - 1);
	if (elargie > PHRASE_MAX) {
		reponse_refusee = REPONSE_PHRASE;
		echec("phrase trop longue une fois elargie pour %s repetitions: "
		      "%d octets, au plus %d", lg, elargie, PHRASE_MAX);
	}

	// k stays inside the phrase, its length measured afresh at each step
	// since it grows: the length of what stands from k on
	for (size_t k = 0; strlen(one_string + k) > 0; k++) {
		if (one_string[k] != MARKER)
			continue;
		size_t len = strlen(one_string);
		// the rest of the phrase and its zero move w-1 places on
		memmove(one_string + k + w, one_string + k + 1, len - k);
		memset(one_string + k + 1, ' ', w - 1);
	}
}

[[noreturn]] static void echec_ecriture(void)
{
	echec("ecriture de %s impossible: %s", PWL_FILE_NAME, strerror(errno));
}

#ifdef __EMSCRIPTEN__
// The n bytes of texte put after the file's bytes so far.
static void ecrire(FILE *, const char *texte, size_t n)
{
	if (n > sizeof file_buffer - file_used) {
		errno = EFBIG;
		echec_ecriture();
	}
	memcpy(file_buffer + file_used, texte, n);
	file_used += n;
}

// n bytes at octets written to the in-memory file of fd, which keeps them
// where they are instead of copying them (each instance of the tool runs
// once); 0, or the errno of the failure.
EM_JS(int, confier, (int fd, const char *octets, size_t n), {
	try {
		FS.write(FS.getStream(fd), HEAPU8, octets, n, undefined, true);
		return 0;
	} catch (e) {
		if (!(e instanceof FS.ErrnoError))
			throw e;
		return e.errno;
	}
});

// The file put together, handed to the stream's file in one write.
static void remettre(FILE *f)
{
	size_t n = file_used;
	file_used = 0;
	if (fflush(f) == EOF)
		echec_ecriture();
	int erreur = confier(fileno(f), file_buffer, n);
	if (erreur != 0) {
		errno = erreur;
		echec_ecriture();
	}
}
#else
static void ecrire(FILE *f, const char *texte, size_t n)
{
	if (fwrite(texte, 1, n, f) != n)
		echec_ecriture();
}

// The stream's own buffer writes the file.
static void remettre(FILE *) {}
#endif

// The line numbered so far, len bytes, and its newline.
static void ecrire_ligne(FILE *f, size_t len)
{
	ecrire(f, one_string, len);
	ecrire(f, "\n", 1);
}

void rediger(int nb_rep)
{
	int nb_marqueurs = compter_marqueurs();
	if (nb_marqueurs > MEMOIRE_SIZE) {
		reponse_refusee = REPONSE_PHRASE;
		echec("phrase avec %d marqueurs %c, au plus %d", nb_marqueurs, MARKER,
		      MEMOIRE_SIZE);
	}

	int m = 0;  // positions recorded in memoire
	for (int k = 0; one_string[k] != '\0'; k++) {
		if (one_string[k] == MARKER) {
			one_string[k] = '1';
			memoire[m++] = k;
		}
	}
	size_t len = strlen(one_string);

	FILE *PWL_file1 = fopen(PWL_FILE_NAME, "w");
	if (PWL_file1 == nullptr)
		echec("impossible d'ouvrir %s: %s", PWL_FILE_NAME, strerror(errno));
#ifdef __EMSCRIPTEN__
	setvbuf(PWL_file1, nullptr, _IONBF, 0);
#else
	setvbuf(PWL_file1, file_buffer, _IOFBF, sizeof file_buffer);
#endif
	ecrire(PWL_file1, OPENING_LINE, sizeof OPENING_LINE - 1);
	ecrire(PWL_file1, "\n", 1);
	ecrire_ligne(PWL_file1, len);

	for (int i = 2; i <= lignes_numerotees(nb_rep); i++) {
		size_t d = (size_t)texte_nombre(i_str, i);
		for (int p = 0; p < m; p++) {
			// a field ends at the latest with the line
			size_t place = len - memoire[p];
			memcpy(one_string + memoire[p], i_str, d < place ? d : place);
		}
		ecrire_ligne(PWL_file1, len);
	}

	ecrire(PWL_file1, CLOSING_TEXT, sizeof CLOSING_TEXT - 1);
	remettre(PWL_file1);
	if (fflush(PWL_file1) == EOF || ferror(PWL_file1))
		echec_ecriture();
	if (fclose(PWL_file1) == EOF)
		echec_ecriture();
}
