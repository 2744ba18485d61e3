#include "options/probe.h"

namespace quillmere::options {

ProbeEnd RunProbe(ProbeContext& /*context*/) {
    // The system readings come with the option engine; until then every box stays as laid out.
    return ProbeEnd::Completed;
}

}  // namespace quillmere::options
