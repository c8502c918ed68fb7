// The files the Splice panel joins.
#pragma once

#include <string>

struct splice_state {
    // Full paths of the chosen inputs and output.
    std::string hdr_file;
    std::string prg_file;
    std::string chr_file;
    // What a split found after the CHR data, joined last; optional like the CHR file.
    std::string rest_file;
    std::string out_file;
    // The output the save dialog has asked about replacing; a typed or dropped one has not
    // been asked about, so Splice asks.
    std::string out_asked;
    // The filter the output's save dialog closed on; it opens on it next time.
    int out_filter = 0;
};
