// pwlgen: asks for a template line and a repetition count, and writes the
// numbered body of a PWL source to PWL_File1.txt.
#include "expansion.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

char one_string[PHRASE_SIZE];
int nb_rep;

constexpr int SHOWN_COUNT_SIZE = 24;  // characters of a refused count echoed back, with its zero

static void invite(const char *question)
{
	if (fputs(question, stdout) == EOF || fputs("\n==>", stdout) == EOF ||
	    fflush(stdout) == EOF)
		echec("ecriture sur la console impossible: %s", strerror(errno));
}

// Next character of the current line, or EOF at the line end or the end of
// input. A CR right before the newline belongs to the line end, whether or
// not the platform's text mode has removed it already.
static int car_de_ligne(void)
{
	int c = getchar();
	if (c == '\n')
		return EOF;
	if (c == '\r') {
		int suivant = getchar();
		if (suivant == '\n')
			return EOF;
		ungetc(suivant, stdin);
	}
	return c;
}

// A read error is no end of input: the run stops before the file is opened,
// so that an earlier file survives.
static void verifier_lecture(void)
{
	if (ferror(stdin))
		echec("lecture de l'entree impossible: %s", strerror(errno));
}

static void lire_phrase(void)
{
	unsigned long long lu = 0;  // characters before the line end or a zero byte
	bool zero_lu = false;       // a zero byte has ended the phrase
	int c;

	while ((c = car_de_ligne()) != EOF) {
		if (c == '\0')
			zero_lu = true;
		if (zero_lu)
			continue;
		if (lu < PHRASE_MAX)
			one_string[lu] = (char)c;
		lu++;
	}
	verifier_lecture();
	if (lu > PHRASE_MAX)
		echec("phrase trop longue: %llu caracteres, au plus %d", lu, PHRASE_MAX);
	one_string[lu] = '\0';
}

// Reads the count as "%d" does: blanks skipped, an optional sign, the
// digits. The value saturates past COUNT_MAX so that no digit string can
// overflow; the text read is kept for the refusal.
static void lire_nombre(void)
{
	char texte[SHOWN_COUNT_SIZE];
	size_t n = 0;
	bool coupe = false;
	int c;

	do
		c = getchar();
	while (c != EOF && isspace(c));

	bool negatif = c == '-';
	if (c == '+' || c == '-') {
		texte[n++] = (char)c;
		c = getchar();
	}
	if (c == EOF || !isdigit(c)) {
		verifier_lecture();
		return;
	}

	int valeur = 0;
	for (; c != EOF && isdigit(c); c = getchar()) {
		if (n < sizeof texte - 1)
			texte[n++] = (char)c;
		else
			coupe = true;
		if (valeur <= COUNT_MAX)
			valeur = valeur * 10 + (c - '0');
	}
	texte[n] = '\0';
	verifier_lecture();
	ungetc(c, stdin);

	if (negatif ? -valeur < COUNT_MIN : valeur > COUNT_MAX)
		echec("nombre de repetitions hors limites: %s%s, de %d a %d",
		      texte, coupe ? "..." : "", COUNT_MIN, COUNT_MAX);
	nb_rep = negatif ? -valeur : valeur;
}

static void interface(void)
{
	invite("Votre phrase");
	lire_phrase();
	invite("Combien de repetition voulez vous?");
	lire_nombre();
}

int main()
{
	interface();
	decalage(nb_rep);
	rediger(nb_rep);
	return 0;
}
