#pragma once

#include <chrono>

namespace zentrova::print::print_deadlines {

using std::chrono::milliseconds;

// How long each step of the talk with the print server may take. A local cupsd answers each
// step in milliseconds and a print server on the network in well under a second, so these
// only ever run out on a server that has stopped answering; each then leaves room for the
// slowest healthy case named beside it. Together they stay under kWholePrint, so the buyer
// hears of a silent server within half a minute.

// Opening the connection. Linux sends a lost TCP SYN again after 1 s: 3 s lets a server on a
// busy network one retry and its answer. A local socket connects at once or never.
inline constexpr milliseconds kConnect{3000};

// Finding the default printer and its attributes: two or three requests. A socket-activated
// cupsd starts at the first request, reading its configuration and queues first; 7 s covers
// that on a slow computer.
inline constexpr milliseconds kFindDestination{7000};

// Creating the job: one request, which the server answers from memory.
inline constexpr milliseconds kCreateJob{3000};

// Sending the document: the order form is a few kilobytes, which any link takes at once; the
// time is for the server to start reading.
inline constexpr milliseconds kSend{3000};

// The server's answer to the document: it writes the document to its spool first, which a
// server with a busy disk may take a few seconds over.
inline constexpr milliseconds kConfirm{4000};

// Cancelling a job on a new connection, connecting included: the job of a failed print, or
// after a successful print one that an earlier print could not cancel. One request; a server
// that stalled before will likely not answer it either, so it is kept short.
inline constexpr milliseconds kCancel{3000};

// How long a program that is ending (a signal, the display lost) waits for a print to cancel
// the job it made: the current step fails at once, then connecting and cancelling, each within
// kCancel.
inline constexpr milliseconds kCancelWhenEnding{2 * kCancel};

// The backstop for the whole talk: past it the buyer is told that the server does not answer,
// whatever step the talk is in. It covers what the steps' deadlines cannot bound, such as looking
// up the server's name before there is a socket to shut down.
inline constexpr milliseconds kWholePrint{29000};

static_assert(kConnect + kFindDestination + kCreateJob + kSend + kConfirm + kCancel <= kWholePrint,
              "the steps must end before the backstop");
static_assert(kWholePrint < std::chrono::seconds(30), "a silent server is told within 30 s");

}  // namespace zentrova::print::print_deadlines
