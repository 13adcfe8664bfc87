#pragma once

// Locking policy of the base-library containers; 0 takes no lock.
template <int iLocking> class NqCriticalSectionPolicy;

template <> class NqCriticalSectionPolicy<0> {};
