/*
 * Sorts the command line into the caller option and the arguments left for the benchmark library.
 */
#include "BenchCaller.h"

#include <benchmark/benchmark.h>

#include <string>

BenchCaller::BenchCaller(int &argc, char **&argv, const char *screenMeaning)
{
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == "--caller=screen")
            m_app = std::make_unique<QCoreApplication>(m_appArgc, argv);
        else
            m_arguments.push_back(argv[i]);
    }
    argc = int(m_arguments.size());
    // argv now points into m_arguments, so this object must outlive every use of it.
    argv = m_arguments.data();
    benchmark::AddCustomContext("caller", m_app ? std::string("screen (") + screenMeaning + ")"
                                                : std::string("job (requests run by the caller)"));
}
