#pragma once

#include <QString>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class TDBConnection;

// What SQLite is asked and what it makes of it, for the tests and benchmarks that check the
// statements the tables build. Works on the database of the registered connection definition.
namespace StatementTrace {
// Runs work on a connection of its own and returns the last statement it ran, with its values
// written in; empty when it ran none.
std::string LastOf(const std::function<void(TDBConnection &)> &work);
// The same statement as its text holds it, parameters unbound: the plan of this text is the
// plan SQLite makes for the statement as the program runs it, not knowing the values.
std::string LastTextOf(const std::function<void(TDBConnection &)> &work);
// Every statement that work ran, in order, its own connection's and those of the connections it
// opened itself (each takes a handle of the pool), transaction statements included.
std::vector<std::string> AllOf(const std::function<void(TDBConnection &)> &work);
// The same statements as their texts hold them, parameters unbound.
std::vector<std::string> AllTextsOf(const std::function<void(TDBConnection &)> &work);
// Both of each statement from one run of work (text, text with its values written in): for a
// write, which cannot be run twice on the same rows. Empty when a text could not be written out.
std::vector<std::pair<std::string, std::string>> AllPairsOf(const std::function<void(TDBConnection &)> &work);
// How many times SQLite compiled a statement while work ran: each statement prepared anew, and
// each time one kept prepared was compiled again because a value bound to it changed (or its
// table did). A statement the program keeps prepared and runs again costs nothing here.
int PreparesOf(const std::function<void(TDBConnection &)> &work);
// The query plan SQLite chooses for a statement, one step per line.
QString PlanOf(const std::string &sql);
}
