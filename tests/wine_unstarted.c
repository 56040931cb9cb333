/* Loaded into wine's processes by LD_PRELOAD: the wine process of the
 * program whose name ends with $UNSTARTED_PROGRAM ends before wine starts
 * it, with status 1 and no word, while the file $UNSTARTED_COUNT holds a
 * count above 0, which each such end lowers. So wine 8 ends about one
 * process in 17,000 started from the shell: "failed to map the shared user
 * data: c0000018", said only by its err channel. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/file.h>
#include <unistd.h>

__attribute__((constructor)) static void unstarted(int argc, char **argv)
{
	const char *name = getenv("UNSTARTED_PROGRAM"), *count_file = getenv("UNSTARTED_COUNT");
	char count[16] = "";
	size_t n, length;
	int fd, left;

	/* wine's loader runs the program named after it */
	if (!name || !count_file || argc < 2 || !strstr(argv[0], "wine"))
		return;
	n = strlen(name);
	length = strlen(argv[1]);
	if (length < n || strcasecmp(argv[1] + length - n, name) != 0)
		return;
	if ((fd = open(count_file, O_RDWR)) < 0)
		return;
	flock(fd, LOCK_EX);
	if (read(fd, count, sizeof count - 1) > 0 && (left = atoi(count)) > 0) {
		n = (size_t)snprintf(count, sizeof count, "%d", left - 1);
		if (ftruncate(fd, 0) == 0 && pwrite(fd, count, n, 0) == (ssize_t)n)
			_exit(1);
	}
	close(fd);
}
