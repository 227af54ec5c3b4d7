# tests of frmControls and frmInfo
