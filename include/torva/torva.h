/* TORVA pile-group analysis engine: the exported entry.
 *
 * A host writes "Names.dat" (27 records: the version text, three records the
 * engine does not use, then the names of the input data file and of every
 * report and work file) and the input data file into the working folder, makes
 * that folder the current directory, and calls ITORVA once per run with the
 * agreed request code. The engine writes its reports into the files named there
 * and returns the run status.
 *
 * Return value:
 *   1                 the request code was not the agreed one: nothing was
 *                     opened, read or written;
 *   0                 the run completed;
 *   any other value   the run-status code that ended the run; its message is
 *                     the last block of the run-time log, before the two lines
 *                     of execution time and processors (see torva/run_status.h).
 *
 * One run at a time per process: the engine's tables are global.
 */
#ifndef TORVA_TORVA_H
#define TORVA_TORVA_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The request code a host passes to ITORVA to start a run. */
#define TORVA_REQUEST_CODE 20061

/* The status ITORVA returns when the request code is refused. */
#define TORVA_REQUEST_REFUSED 1

int32_t ITORVA(int32_t request_code);

#ifdef __cplusplus
}
#endif

#endif /* TORVA_TORVA_H */
