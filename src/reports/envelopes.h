// The maximum and minimum envelopes over the load cases and over the load
// combinations: cap level, pile tops and along the piles.
//
// The records themselves (PILE_RESULTS, ENVELOPE_MIN, ENVELOPE_MAX) live with
// the pile results (lateral/pile_results.h), and every writer widens them by
// the one storing rule there; this file opens a series and says whether any
// analysis has entered it.
#pragma once

namespace torva {

// Zero the cap values, the pile-top values and every along-pile column of
// pile groups 1 to NPILES in ENVELOPE_MIN and ENVELOPE_MAX, so that a new
// series (the load cases, then the combinations) starts clean. PILE_RESULTS
// and ENVELOPE_CONTROL are left alone: the main loop sets ENVELOPE_COUNT to 1
// before it calls these. The 2-D reset clears the 3-D-only entries as well,
// so that nothing of an earlier series can survive in a column.
void RESET_ENVELOPES_2D();
void RESET_ENVELOPES_3D();

// Whether the series of `kind` (1 the load cases, 2 the combinations) forms
// its along-pile envelopes: only when its envelopes are printed (its switch
// above 0). Sets ENVELOPE_CONTROL.ALONG_PILE_ENVELOPES; the cap and pile-top
// envelopes are formed in every series.
void SET_ALONG_PILE_ENVELOPES(int kind);

// True when at least one analysis of the current series has been counted into
// the envelopes (ENVELOPE_COUNT above 1).
bool envelopes_hold_an_analysis();

}  // namespace torva
