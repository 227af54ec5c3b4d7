# frmControls and frmInfo
