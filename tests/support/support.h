#pragma once

// Shared test helpers: fakes of the platform services and fixtures.
// Include the specific headers in this folder; this one only anchors the library.
