# Stirpo: make deps | build | run | test | bench
BUILD ?= build
JOBS ?= $(shell nproc)
PACKAGES = build-essential cmake ninja-build ccache pkg-config \
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev libxkbcommon-dev \
  libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev \
  libhunspell-dev libzip-dev zlib1g-dev sqlite3 time fonts-dejavu-core qt6-translations-l10n
SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps deps-test build run test bench clean

# Tools the tests open real outputs with (word processor, PDF reader, SVG renderer); "make run"
# needs none of them.
TEST_PACKAGES = libreoffice-writer-nogui libreoffice-impress-nogui poppler-utils librsvg2-bin

# Installs the packages of $(1) that are missing.
define installa
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call installa,$(PACKAGES))

deps-test:
	$(call installa,$(TEST_PACKAGES))

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: deps build
	./$(BUILD)/stirpo

test: deps deps-test build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 -j $(JOBS)

bench: deps build
	@ls $(BUILD)/bench

clean:
	rm -rf $(BUILD)
