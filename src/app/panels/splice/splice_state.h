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
    // The filter the output's save dialog closed on; it opens on it next time.
    int out_filter = 0;
};
