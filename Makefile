# The two set-up commands: `make run` and `make test`. Both install what is missing first.
# `make install`, `make uninstall` and `make deb` install nothing else: they need only
# what building the program needs (and dpkg-dev, debhelper and lintian for the package).
.PHONY: all deps build run test asan fuzz install uninstall deb clean

# The compiler cache keys on paths below the checkout, so every checkout shares it.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

all: build

deps:
	@scripts/install-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default

run: build
	scripts/run.sh

test: build
	ctest --preset default
	e2e/run.sh build

asan: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

fuzz: deps
	scripts/libpng-source.sh build-fuzz/libpng-source || echo "libpng's source is not at hand: its PNG target is uninstrumented"
	cmake --preset fuzz
	cmake --build --preset fuzz
	scripts/run-fuzzers.sh build-fuzz/fuzz 20

# The program alone (no tests, no GoogleTest), installed under PREFIX (default /usr/local);
# DESTDIR stages the files elsewhere: make install PREFIX=/usr DESTDIR=/tmp/stage.
# `make uninstall` with the same DESTDIR removes them again.
PREFIX ?= /usr/local
install:
	cmake --preset program
	cmake --build --preset program
	DESTDIR="$(DESTDIR)" cmake --install build-program --prefix "$(PREFIX)" --strip

uninstall:
	DESTDIR="$(DESTDIR)" scripts/uninstall.sh build-program/install_manifest.txt

# The Debian package, built from the working tree and checked by lintian, in build-deb/.
deb:
	scripts/build-deb.sh

clean:
	rm -rf build build-asan build-fuzz build-program build-deb
