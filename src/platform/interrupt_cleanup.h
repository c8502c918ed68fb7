// Temporary files being written are removed when the program is interrupted, so that Ctrl-C
// or a kill during a long write leaves nothing hidden behind.
#pragma once

#include <string>

namespace zeziver {

// Records that owner is writing the temporary file name in the open folder folder; the
// record is dropped by forget_temporary before the owner closes that folder. Only the
// most recent writers are tracked at once; a writer beyond them is cleaned up at the next
// write into its folder instead.
void track_temporary(const void* owner, int folder, const std::string& name);
void forget_temporary(const void* owner);

// Makes SIGINT and SIGTERM remove every tracked temporary file and end the process with
// status 128 + the signal's number, as a shell reports an interrupted command.
void remove_temporaries_on_interrupt();

// Holds SIGINT, SIGTERM, SIGHUP and SIGQUIT off for its lifetime, in every thread: a signal
// that comes meanwhile is taken, as the program would have taken it, once the last holder is
// gone. An output set renames its files under one, so that no interrupt stops it half-way.
class interrupts_held {
  public:
    interrupts_held();
    ~interrupts_held();
    interrupts_held(const interrupts_held&) = delete;
    interrupts_held& operator=(const interrupts_held&) = delete;
};

} // namespace zeziver
