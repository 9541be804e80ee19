// The one source of the tests' precompiled header: the header is built with this file's flags
// and every test reuses it.
