// SPDX-License-Identifier: MIT
// The data folder's copy in IndexedDB, shared by every tab of the page's origin. The files live
// in memory (IDBFS mounted on the folder, read once at start); a store runs between frames,
// never inside one, under a Web Lock that one tab holds at a time:
// - it reads what IndexedDB holds now: another tab may have stored since this one last did;
// - each file is compared with the copy this tab and IndexedDB last agreed on: a file only the
//   other tab changed is taken into memory, one only this tab changed is stored, and one both
//   changed is merged by the game's own merge for it (SyncedFileSystem::MergeStored), else
//   this tab's copy is kept;
// - it writes the files that differ in one transaction and removes only the files this tab
//   removed itself, then tells the other tabs, which take the new files in the same way.
// A store that fails keeps everything in memory, says so in the page and is tried again at the
// next change, on a timer that backs off, and when the page is hidden.
mergeInto(LibraryManager.library, {
  $SyncedStorage__deps: ['$FS', '$IDBFS'],
  $SyncedStorage: {
    folder: '',
    loaded: false,
    // Path to contents: the files as this tab and IndexedDB last agreed on them.
    agreed: {},
    storing: false,
    again: false,
    retryTimer: null,
    retryDelay: 0,
    failure: null,
    channel: null,
    FIRST_RETRY_MS: 2000,
    LAST_RETRY_MS: 60000,
    STAGING: '/merge',

    mount: function(folder) {
      SyncedStorage.folder = folder;
      FS.mkdirTree(folder);
      FS.mount(IDBFS, {}, folder);
      FS.syncfs(true, function(error) {
        if (error) console.warn('the saved data could not be read: ' + error);
        SyncedStorage.agreed = SyncedStorage.readLocal();
        SyncedStorage.loaded = true;
      });
      SyncedStorage.listen();
    },

    // Another tab's store, a hidden page and a closing one are all moments to store.
    listen: function() {
      if (typeof BroadcastChannel != 'undefined') {
        SyncedStorage.channel = new BroadcastChannel('synced-folder:' + SyncedStorage.folder);
        SyncedStorage.channel.onmessage = function() { SyncedStorage.store(); };
      }
      document.addEventListener('visibilitychange', function() {
        if (document.hidden) SyncedStorage.store();
      });
      window.addEventListener('pagehide', function() { SyncedStorage.store(); });
    },

    // One store at a time; one asked for meanwhile runs once this one is done.
    store: function() {
      if (!SyncedStorage.loaded) return;
      if (SyncedStorage.storing) {
        SyncedStorage.again = true;
        return;
      }
      SyncedStorage.storing = true;
      SyncedStorage.again = false;
      SyncedStorage.underLock(SyncedStorage.storeOnce).then(function(wrote) {
        SyncedStorage.stored(wrote);
      }, function(error) {
        SyncedStorage.failed(error);
      }).then(function() {
        SyncedStorage.storing = false;
        if (SyncedStorage.again) SyncedStorage.store();
      });
    },

    // Where the browser has no Web Locks (an address that is not a secure context), tabs
    // store without one.
    underLock: function(work) {
      if (!navigator.locks) return work();
      return navigator.locks.request('synced-folder:' + SyncedStorage.folder, work);
    },

    storeOnce: function() {
      return SyncedStorage.openDatabase().then(function(db) {
        return SyncedStorage.readStored(db).then(function(stored) {
          const local = SyncedStorage.takeIn(stored);
          return SyncedStorage.writeStored(db, stored, local);
        });
      });
    },

    openDatabase: function() {
      return new Promise(function(resolve, reject) {
        IDBFS.getDB(SyncedStorage.folder, function(error, db) {
          if (error || !db) reject(error || new Error('IndexedDB could not be opened'));
          else resolve(db);
        });
      });
    },

    // Path to entry ({timestamp, mode, contents}, as IDBFS keeps them) of the stored files.
    readStored: function(db) {
      return new Promise(function(resolve, reject) {
        const files = {};
        const transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readonly');
        transaction.objectStore(IDBFS.DB_STORE_NAME).openCursor().onsuccess = function(event) {
          const cursor = event.target.result;
          if (!cursor) return;
          if (FS.isFile(cursor.value.mode) && SyncedStorage.inFolder(cursor.key)) {
            files[cursor.key] = cursor.value;
          }
          cursor.continue();
        };
        transaction.oncomplete = function() { resolve(files); };
        transaction.onabort = function() { reject(transaction.error); };
      });
    },

    // Takes into memory what only the other tab changed, merges what both did, and returns
    // the files in memory as they are to be stored.
    takeIn: function(stored) {
      const local = SyncedStorage.readLocal();
      const agreed = SyncedStorage.agreed;
      let staged = false;
      SyncedStorage.pathsOf(local, stored, agreed).forEach(function(path) {
        const ours = local[path], theirs = stored[path] && stored[path].contents;
        const base = agreed[path];
        if (SyncedStorage.same(theirs, base) || SyncedStorage.same(ours, theirs)) return;
        if (!ours || SyncedStorage.same(ours, base)) {
          SyncedStorage.takeTheirs(path, stored[path]);
        } else if (theirs) {
          SyncedStorage.stage(path, theirs, base);
          staged = true;
        }
      });
      if (staged) Module['_SyncedFileSystemMergeStored']();
      return SyncedStorage.readLocal();
    },

    // Memory and IndexedDB agree on the file from here, stored or not.
    takeTheirs: function(path, entry) {
      if (!entry) {
        FS.unlink(path);
        delete SyncedStorage.agreed[path];
        return;
      }
      FS.writeFile(path, entry.contents);
      FS.utime(path, entry.timestamp.getTime(), entry.timestamp.getTime());
      SyncedStorage.agreed[path] = entry.contents;
    },

    // The other tab's copy and the agreed one, beside each other for the game's merge.
    stage: function(path, theirs, base) {
      const name = path.substring(SyncedStorage.folder.length + 1);
      FS.mkdirTree(SyncedStorage.STAGING + '/stored');
      FS.mkdirTree(SyncedStorage.STAGING + '/agreed');
      FS.writeFile(SyncedStorage.STAGING + '/stored/' + name, theirs);
      if (base) FS.writeFile(SyncedStorage.STAGING + '/agreed/' + name, base);
    },

    // Writes what differs and removes what this tab removed: a stored file that is not in
    // memory and that the other tab did not change (takeIn took the changed ones in).
    writeStored: function(db, stored, local) {
      return new Promise(function(resolve, reject) {
        const writes = Object.keys(local).filter(function(path) {
          return !stored[path] || !SyncedStorage.same(local[path], stored[path].contents);
        });
        const removals = Object.keys(stored).filter(function(path) { return !local[path]; });
        if (!writes.length && !removals.length) {
          SyncedStorage.agreed = local;
          return resolve(false);
        }
        const transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        const files = transaction.objectStore(IDBFS.DB_STORE_NAME);
        try {
          writes.forEach(function(path) {
            const stat = FS.stat(path);
            files.put({timestamp: stat.mtime, mode: stat.mode, contents: local[path]}, path);
          });
          removals.forEach(function(path) { files.delete(path); });
        } catch (error) {
          // All of it or nothing: half a store would leave the files out of step.
          transaction.abort();
          throw error;
        }
        transaction.oncomplete = function() {
          SyncedStorage.agreed = local;
          resolve(true);
        };
        transaction.onabort = function() { reject(transaction.error); };
      });
    },

    stored: function(wrote) {
      if (wrote && SyncedStorage.channel) SyncedStorage.channel.postMessage('stored');
      clearTimeout(SyncedStorage.retryTimer);
      SyncedStorage.retryDelay = 0;
      if (!SyncedStorage.failure) return;
      SyncedStorage.failure = null;
      console.warn('the saved data is stored again');
      SyncedStorage.show(null);
    },

    failed: function(error) {
      // A closed connection is opened anew at the next try.
      delete IDBFS.dbs[SyncedStorage.folder];
      const full = error && error.name == 'QuotaExceededError';
      const reason = full ? "the browser's storage is full" : 'the browser refused it (' +
          (error && error.message || error) + ')';
      const text = 'Your progress could not be saved: ' + reason +
          '. It is kept while this page is open and saved again when it can.';
      if (text != SyncedStorage.failure) console.warn(text);
      SyncedStorage.failure = text;
      SyncedStorage.show(text);
      SyncedStorage.retryDelay = Math.min(
          Math.max(2 * SyncedStorage.retryDelay, SyncedStorage.FIRST_RETRY_MS),
          SyncedStorage.LAST_RETRY_MS);
      clearTimeout(SyncedStorage.retryTimer);
      SyncedStorage.retryTimer = setTimeout(SyncedStorage.store, SyncedStorage.retryDelay);
    },

    show: function(text) {
      if (Module['showSaveStatus']) Module['showSaveStatus'](text);
    },

    // Path to contents of the files in the folder.
    readLocal: function() {
      const files = {};
      const folders = [SyncedStorage.folder];
      while (folders.length) {
        const folder = folders.pop();
        FS.readdir(folder).forEach(function(name) {
          if (name == '.' || name == '..') return;
          const path = folder + '/' + name;
          const mode = FS.stat(path).mode;
          if (FS.isDir(mode)) folders.push(path);
          else if (FS.isFile(mode)) files[path] = FS.readFile(path);
        });
      }
      return files;
    },

    pathsOf: function(local, stored, agreed) {
      const paths = new Set(Object.keys(local));
      Object.keys(stored).forEach(function(path) { paths.add(path); });
      Object.keys(agreed).forEach(function(path) { paths.add(path); });
      return Array.from(paths);
    },

    inFolder: function(path) {
      return typeof path == 'string' && path.startsWith(SyncedStorage.folder + '/');
    },

    same: function(a, b) {
      if (!a || !b) return !a && !b;
      if (a.length != b.length) return false;
      for (let i = 0; i < a.length; ++i) {
        if (a[i] != b[i]) return false;
      }
      return true;
    },
  },

  SyncedStorageMount__deps: ['$SyncedStorage'],
  SyncedStorageMount: function(folder) {
    SyncedStorage.mount(UTF8ToString(folder));
  },

  SyncedStorageLoaded__deps: ['$SyncedStorage'],
  SyncedStorageLoaded: function() {
    return SyncedStorage.loaded ? 1 : 0;
  },

  SyncedStorageStore__deps: ['$SyncedStorage'],
  SyncedStorageStore: function() {
    SyncedStorage.store();
  },
});
