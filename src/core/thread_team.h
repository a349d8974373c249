// The team of worker threads that runs the engine's parallel loops.
//
// run_team_items(threads, count, body) calls body(i) once for each item i = 1
// .. count, on at most `threads` threads: the calling thread and workers of
// one team kept for the life of the library. Items are handed out one at a
// time, in increasing order, to whichever thread asks next, so a thread that
// the system does not schedule holds up only the item it has taken; the
// caller returns when every item is done.
//
// A worker without an item sleeps on a condition variable; it never spins. On
// a machine busy with other processes the idle workers take no processor time
// from the threads that work. (The OpenMP runtime's workers spin for a while
// at every barrier unless the process environment says otherwise, which a
// library cannot set for itself.) And the team wakes fewer workers while its
// loops take longer than the calling thread alone would have (its own items'
// time times the items), as when the system does not schedule the workers
// on a busy machine (half as many after such a loop), and more again after 8
// loops that do not (twice as many and one): a run on many threads is not
// slower than on one for long.
//
// The body writes only what belongs to its item; whatever it computes must not
// depend on which thread runs it. An exception that leaves the body is kept
// (the first, in the order they happen) and thrown again by run_team_items
// once every item is done. A body that itself calls run_team_items runs that
// inner loop on its own thread alone. Loops from several calling threads run
// one after the other.
#pragma once

#include <type_traits>

namespace torva {

// The loop of run_team_items with the body as a function and its context.
void run_team_loop(int threads, int count, void (*fn)(void* context, int item), void* context);

template <class Body>
void run_team_items(int threads, int count, Body&& body) {
  using B = std::remove_reference_t<Body>;
  run_team_loop(
      threads, count, [](void* c, int i) { (*static_cast<B*>(c))(i); }, &body);
}

// The workers the team holds now (for the tests).
int team_worker_count();

}  // namespace torva
