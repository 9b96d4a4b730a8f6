// GnuTLS is loaded with libcurl only for protocols the app never lets it speak (LDAP and RTMP:
// every transfer is limited to HTTP and HTTPS, which go through OpenSSL). Its library constructor
// would still set up its whole crypto stack at every start, about 0.8 MiB resident. This is
// GnuTLS's own switch for a program to skip that (what its GNUTLS_SKIP_GLOBAL_INIT macro
// defines); a library that does use GnuTLS calls gnutls_global_init() itself, as both of those do.
// The executable exports the symbol (CMakeLists.txt) so that GnuTLS finds ours.
extern "C" int _gnutls_global_init_skip();
extern "C" int _gnutls_global_init_skip() { return 1; }
