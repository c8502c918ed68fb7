// Message text of the error road.
#include "app/window/error_guard.h"

#include "app/widgets/byte_text.h"
#include "platform/refusal.h"

QString error_message_text(const std::exception& error)
{
    const zeziver::shown_refusal shown = zeziver::shown_pieces(error);
    // The words are Latin-1, as the typed field texts they may quote; a file's name reads as
    // the file list shows it.
    return latin1_text(shown.words_before) + file_name_text(shown.file_text) +
           latin1_text(shown.words_after);
}
