"""sip-build's view of the bindings: PyQt6's own .sip files and the tags and
sip ABI that PyQt6 was built with, read from the installed PyQt6 so that the
module always matches the PyQt6 it will be imported with."""

import os
import tomllib

import PyQt6
from sipbuild import Bindings, Project


def _pyqt6_bindings_dir():
    return os.path.join(os.path.dirname(PyQt6.__file__), 'bindings')


def _pyqt6_core_config():
    with open(os.path.join(_pyqt6_bindings_dir(), 'QtCore', 'QtCore.toml'), 'rb') as f:
        return tomllib.load(f)


class ProgressWheelBindings(Bindings):
    def apply_user_defaults(self, tool):
        # PyQt6's .sip files select their Qt version and platform by tags;
        # without them sip would read the declarations of no Qt at all.
        config = _pyqt6_core_config()
        self.tags = list(self.tags or []) + config['module-tags']
        self.disabled_features = list(self.disabled_features or []) + config['module-disabled-features']
        super().apply_user_defaults(tool)


class ProgressWheelProject(Project):
    def apply_nonuser_defaults(self, tool):
        if self.bindings_factory is None:
            self.bindings_factory = ProgressWheelBindings
        super().apply_nonuser_defaults(tool)

    def apply_user_defaults(self, tool):
        if self.sip_include_dirs is None:
            self.sip_include_dirs = []
        self.sip_include_dirs.append(_pyqt6_bindings_dir())
        if self.abi_version is None:
            self.abi_version = _pyqt6_core_config()['sip-abi-version']
        super().apply_user_defaults(tool)
