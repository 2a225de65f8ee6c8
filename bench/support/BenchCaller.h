#pragma once

#include <QCoreApplication>

#include <memory>
#include <vector>

// The caller a benchmark measures, from its command line. By default the layer is called as a
// background job calls it (no event loop to keep alive, so the connection runs each request
// itself); with --caller=screen a QCoreApplication exists and the layer is called on its thread,
// as the counter's screens call it. Takes the option out of the arguments and names the caller
// in the benchmark's context.
class BenchCaller
{
public:
    BenchCaller(int &argc, char **&argv, const char *screenMeaning);
    bool Screen() const { return m_app != nullptr; }

private:
    int m_appArgc = 1; // QCoreApplication keeps a reference to it
    std::vector<char *> m_arguments;
    std::unique_ptr<QCoreApplication> m_app;
};
