# The two set-up commands: `make run` and `make test`. Both install what is missing first.
.PHONY: all deps build run test asan fuzz install clean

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

# Installs under PREFIX (default /usr/local); DESTDIR stages the files elsewhere, as for a
# package: make install PREFIX=/usr DESTDIR=/tmp/stage
PREFIX ?= /usr/local
install: build
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

clean:
	rm -rf build build-asan build-fuzz
