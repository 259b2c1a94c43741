# Hardened binaries: stack protector, _FORTIFY_SOURCE=2, CET (IBT and shadow-stack
# marks), full RELRO and immediate binding, for every target of the build.
#
# A distribution's build hands its own flags in the environment (Debian's
# dpkg-buildflags through debhelper: CXXFLAGS with CPPFLAGS appended, LDFLAGS),
# which CMake reads into CMAKE_CXX_FLAGS and the linker flags at the first
# configure. Those are the build's flags then: nothing is added to them, so the
# packager's choices (DEB_BUILD_MAINT_OPTIONS=hardening=..., noopt) hold. Without
# them the build adds the same defaults Debian's hardening=+all gives, and the CET
# marks. PW_HARDENING chooses either way by hand; its default is decided once, at
# the first configure, and kept in the cache.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

if(NOT DEFINED CACHE{PW_HARDENING})
  if("$ENV{CXXFLAGS}$ENV{LDFLAGS}" STREQUAL "")
    set(pw_hardening_default ON)
  else()
    set(pw_hardening_default OFF)
    message(STATUS "Hardening: the flags of the environment (CXXFLAGS, LDFLAGS) decide; -DPW_HARDENING=ON adds the defaults")
  endif()
  option(PW_HARDENING "Add the hardening flags (stack protector, _FORTIFY_SOURCE=2, CET, full RELRO)" ${pw_hardening_default})
endif()

if(PW_HARDENING)
  check_cxx_compiler_flag(-fstack-protector-strong PW_HAVE_STACK_PROTECTOR)
  if(PW_HAVE_STACK_PROTECTOR)
    add_compile_options(-fstack-protector-strong)
  endif()
  # Intel CET: end-branch marks and shadow-stack-safe code, x86 only.
  check_cxx_compiler_flag(-fcf-protection PW_HAVE_CF_PROTECTION)
  if(PW_HAVE_CF_PROTECTION)
    add_compile_options(-fcf-protection)
  endif()
  # _FORTIFY_SOURCE works only with optimisation (glibc warns at -O0), and
  # AddressSanitizer checks those calls itself: its interceptors and the fortified
  # wrappers step on each other, so sanitizer builds leave it out. -U first: some
  # compilers (Ubuntu's) define a level of their own.
  if(NOT PW_SANITIZE)
    add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  endif()
  check_linker_flag(CXX "LINKER:-z,relro,-z,now" PW_HAVE_RELRO_NOW)
  if(PW_HAVE_RELRO_NOW)
    add_link_options("LINKER:-z,relro,-z,now")
  endif()
  # The linker marks its output IBT- and SHSTK-ready only when every input is
  # marked, and Debian 12's C library start files (crti.o, crtn.o) are not; every
  # object of this build is compiled with -fcf-protection, so the output is marked
  # by hand, as Debian's own Qt libraries are.
  if(PW_HAVE_CF_PROTECTION)
    check_linker_flag(CXX "LINKER:-z,ibt,-z,shstk" PW_HAVE_CET_MARKS)
    if(PW_HAVE_CET_MARKS)
      add_link_options("LINKER:-z,ibt,-z,shstk")
    endif()
  endif()
endif()
