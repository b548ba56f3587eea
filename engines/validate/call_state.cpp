/*
 * Gives each thread one CallState, built on first use.
 */
#include "engines/validate/call_state.h"

namespace corvanta::validate {

[[gnu::noinline]] CallState& callState() {
    thread_local CallState state;
    return state;
}

}  // namespace corvanta::validate
